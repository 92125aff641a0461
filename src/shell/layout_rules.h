#pragma once
// The outfit screen's placement rules, as plain arithmetic.
namespace shell {

// The side panel's width: 500 on a desktop screen wider than 1024 or
// higher than 768 pixels, else 400; always 450 on phones.
float SidePanelWidth(int screenWidth, int screenHeight, bool phone);

// Where the main camera goes so that its right edge lands on the padding
// object: `centre` and `rightEdge` are the camera's view centre and right
// edge now, `padding` the object's horizontal position (all world units).
// On phones the edge stays 0.9 units left of the object, 0.6 with a notch
// (a safe area narrower than the screen). Two decimals, halves to even.
float CameraXForPadding(float centre, float rightEdge, float padding, bool phone, bool notch);

// `value` to two decimals, a half going to the even digit.
float RoundToCents(float value);

}  // namespace shell
