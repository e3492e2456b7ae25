#pragma once
// A key for a character that the test display's keyboard lacks (an "ä" on the default US
// layout of Xvfb): while the object lives, an unused key code of the display types the
// character, so that wxUIActionSimulator can press it like any other key.
namespace Zorvel::Testing {

class SpareKey {
public:
    // `character` and `capital` as the Latin-1 code points of the two characters the key types
    // without and with Shift.
    SpareKey(int character, int capital);
    ~SpareKey();
    SpareKey(const SpareKey&) = delete;
    SpareKey& operator=(const SpareKey&) = delete;

    // False when the display had no unused key code.
    explicit operator bool() const { return iKeyCode_ != 0; }

private:
    void* pDisplay_ = nullptr;
    int iKeyCode_ = 0;
};

} // namespace Zorvel::Testing
