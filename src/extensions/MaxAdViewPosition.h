/*
 * Models a closed set of constants as objects whose address is their identity and whose text is
 * their form for the native call. MaxExtension passes on the text, while the simulation compares
 * addresses.
 */
#pragma once
// Where a banner stands on the screen: nine fixed objects, told apart by identity; each
// carries the text the native side receives.

#include <string>

class MaxAdViewPosition {
public:
    // The class is still incomplete here, so the constants are only declared; their definitions
    // follow the class.
    static const MaxAdViewPosition TOP_LEFT;
    static const MaxAdViewPosition TOP_CENTER;
    static const MaxAdViewPosition TOP_RIGHT;
    static const MaxAdViewPosition CENTER_LEFT;
    static const MaxAdViewPosition CENTERED;
    static const MaxAdViewPosition CENTER_RIGHT;
    static const MaxAdViewPosition BOTTOM_LEFT;
    static const MaxAdViewPosition BOTTOM_CENTER;
    static const MaxAdViewPosition BOTTOM_RIGHT;

    [[nodiscard]] const std::string& getPosition() const { return position_; }
    // A copy would have another address and match none of the constants, so copying is ruled out.
    MaxAdViewPosition(const MaxAdViewPosition&) = delete;
    MaxAdViewPosition& operator=(const MaxAdViewPosition&) = delete;

private:
    // Being private, it keeps other code from adding positions.
    explicit MaxAdViewPosition(std::string p) : position_(std::move(p)) {}
    std::string position_;
};

// inline gives the whole program one object per constant, so addresses agree between all source
// files that include this header.
inline const MaxAdViewPosition MaxAdViewPosition::TOP_LEFT{"top_left"};
inline const MaxAdViewPosition MaxAdViewPosition::TOP_CENTER{"top_center"};
inline const MaxAdViewPosition MaxAdViewPosition::TOP_RIGHT{"top_right"};
inline const MaxAdViewPosition MaxAdViewPosition::CENTER_LEFT{"center_left"};
inline const MaxAdViewPosition MaxAdViewPosition::CENTERED{"centered"};
inline const MaxAdViewPosition MaxAdViewPosition::CENTER_RIGHT{"center_right"};
inline const MaxAdViewPosition MaxAdViewPosition::BOTTOM_LEFT{"bottom_left"};
inline const MaxAdViewPosition MaxAdViewPosition::BOTTOM_CENTER{"bottom_center"};
inline const MaxAdViewPosition MaxAdViewPosition::BOTTOM_RIGHT{"bottom_right"};
