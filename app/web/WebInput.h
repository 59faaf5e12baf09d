#pragma once

namespace web {

// The phone's tilt as the page last read it from the browser's orientation
// events: gravity in g, in the screen's axes as it is turned now (x right,
// y up, z out of the screen). False until the page has sent a reading, as
// on a laptop, whose keys then tip it instead.
bool DeviceTilt(float& x, float& y, float& z);

// Whether the page runs on a device whose only pointer is a touch screen
// (a phone or a tablet), as the page's media queries tell.
bool TouchScreenOnly();

}  // namespace web
