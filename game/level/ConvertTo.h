#pragma once

// What a blasted piece turns into. 5 and 6 are unused numbers and convert nothing.
enum ConvertTo : int {
    ConvertNone = 0,
    ConvertRocketH = 1,
    ConvertRocketV = 2,
    ConvertBomb = 3,
    ConvertRubic = 4,
    ConvertRandomRocket = 7,
    ConvertSpider = 8,
};
