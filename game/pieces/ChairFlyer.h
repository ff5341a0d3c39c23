#pragma once

class CandySprite;

// What a chair does when it is hit: it stays where it is and sends a flyer to the first goal
// that counts chairs of its kind; the goal is counted through the chair when the flyer
// arrives. The chair's own classes (plain and coloured) only differ in which blasts reach
// them.
class ChairFlyer {
public:
    static void send(CandySprite& chair);
};
