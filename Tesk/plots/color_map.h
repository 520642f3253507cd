#pragma once
// Colour maps of the result plots: one 64-step palette from dark blue through
// blue, cyan, yellow and red to dark red, without blending between steps, over
// the value range [0, max]. Each spectrogram and each colour bar owns its own
// instance.

#include <qwt_color_map.h>

// The palette itself.
class ResultPalette : public QwtLinearColorMap {
public:
    ResultPalette();
    ~ResultPalette() override;
};

// Field plot.
class ColorMap : public ResultPalette {
public:
    ~ColorMap() override;
};

// Single quality plot.
class ColorMap_main_max : public ResultPalette {
public:
    ~ColorMap_main_max() override;
};

// Combined quality plot.
class ColorMap_Main_and_Side : public ResultPalette {
public:
    ~ColorMap_Main_and_Side() override;
};
