#pragma once
// The dialog's slider: positions 5 to 60, a twentieth of the scale each; it always opens at
// 20, a scale of 1.0, whatever the record held.
struct InsertScaleSlider {
    static constexpr int kMinimum = 5;
    static constexpr int kMaximum = 60;
    static constexpr int kStart = 20;
    static constexpr int kPage = 5;
    static constexpr int kLine = 1;

    static float scaleAt(int position) { return static_cast<float>(position) * 0.05f; }
    // "25%" .. "300%".
    static const char* labelAt(int position, char (&buffer)[16]);
};
