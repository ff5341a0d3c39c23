#pragma once

#include <string>

namespace assetgen {

struct Options {
    std::string outDir;       // the build's asset folder
    std::string workDir;      // scratch space (WAV files before encoding)
    std::string reviewDir;    // contact sheet for people, not shipped
    std::string manifestDir;  // manifest/*.txt
    std::string fontPath;     // TrueType face of all texts
    std::string lame;         // mp3 encoder
    std::string oggenc;       // ogg encoder
    std::string pngquant;     // palette quantiser; empty keeps every PNG in RGBA
    int jobs = 4;             // encoders run at once

    // False, with a message naming the argument, for bad command lines.
    bool parse(int argc, char** argv);
    static const char* usage();
};

}  // namespace assetgen
