// The mascots, drawn from ellipses with a dark rim so they read on the night-blue panel.
#include "tools/art/mascots.h"

#include <cmath>
#include <vector>

#include "tools/art/palette.h"

namespace {

// Paints the poses of two mascots and stacks them in one-column sheets of square cells. Cell runs
// a pose function on a fresh panel-coloured image, and the sheet functions copy the results into
// place, mirroring the right-facing walk to get the left-facing one. Within a pose the order of
// calls is the depth order, since later shapes cover earlier ones. Heights hang on top, the cell's
// first row, and on cy, the body's centre, which moves by a pixel between frames.
constexpr Rgb kRim{52, 30, 20};
constexpr Rgb kFeather{255, 204, 64};
constexpr Rgb kFeatherShade{230, 160, 36};
constexpr Rgb kBelly{255, 238, 160};
constexpr Rgb kBeak{246, 128, 36};
constexpr Rgb kLeg{232, 118, 30};

// An ellipse with a rim around it.
void RimEllipse(Image& img, float cx, float cy, float rx, float ry, Rgb fill) {
  // The rim is a larger ellipse laid down first, so the fill leaves a 1.3 pixel band of it
  // showing.
  FillEllipse(img, cx, cy, rx + 1.3f, ry + 1.3f, kRim);
  FillEllipse(img, cx, cy, rx, ry, fill);
}

// Called before Body, which then covers the hip ends. A lifted foot gets a shorter toe.
void Leg(Image& img, Point hip, Point foot, Rgb colour, bool lifted) {
  DrawLine(img, Point{hip.x - 0.3f, hip.y}, foot, 3.6f, kRim);
  DrawLine(img, hip, foot, 2.0f, colour);
  float toe = lifted ? 2.2f : 3.8f;
  FillEllipse(img, foot.x + 1, foot.y, toe + 1.2f, 2.4f, kRim);
  FillEllipse(img, foot.x + 1, foot.y, toe, 1.3f, colour);
}

void Body(Image& img, float cy) {
  FillEllipse(img, 24, cy, 15.3f, 14.3f, kRim);
  FillShaded(
      img, Box{9, cy - 14, 39, cy + 14},
      [=](float x, float y) { return InEllipse(x, y, 24, cy, 14, 13); },
      [=](float x, float y) {
        // The light centre sits up and left of the middle, at (19, cy - 6), and the shade grows
        // with the squared distance from it: at (34, cy + 4) it is (225 + 100) / 500 = 0.65.
        // Inside the body it stays below 1.
        float d = ((x - 19) * (x - 19) + (y - cy + 6) * (y - cy + 6)) / 500.0f;
        return Mix(kFeather, kFeatherShade, d);
      });
  // Head tuft.
  DrawLine(img, Point{24, cy - 13}, Point{21, cy - 18}, 2.4f, kRim);
  DrawLine(img, Point{24, cy - 13}, Point{27, cy - 17}, 2.4f, kRim);
  DrawLine(img, Point{24, cy - 13.5f}, Point{21.5f, cy - 17.2f}, 1.2f, kFeather);
  DrawLine(img, Point{24, cy - 13.5f}, Point{26.6f, cy - 16.4f}, 1.2f, kFeather);
}

// The highlight sits up and to the right of the pupil; in the mirrored walk it falls to the left.
void OpenEye(Image& img, float x, float y) {
  FillEllipse(img, x, y, 1.9f, 2.6f, kInk);
  FillEllipse(img, x + 0.6f, y - 1.0f, 0.8f, 0.8f, Rgb{255, 255, 255});
}

// Two strokes meet at the lowest point, so the lid sags in the middle.
void ClosedEye(Image& img, float x, float y) {
  DrawLine(img, Point{x - 2.2f, y + 0.4f}, Point{x, y + 1.4f}, 1.3f, kInk);
  DrawLine(img, Point{x, y + 1.4f}, Point{x + 2.2f, y + 0.4f}, 1.3f, kInk);
}

void Cheek(Image& img, float x, float y) { FillEllipse(img, x, y, 2.4f, 1.5f, Rgb{255, 150, 130}); }

// Facing the player: frame B sinks a pixel and dozes.
void DrawResting(Image& img, int top, bool frameB) {
  // Only the body follows cy. The feet stay at top + 42, so the legs shorten when frame B sinks.
  float cy = top + 26.0f + (frameB ? 1 : 0);
  Leg(img, Point{19, cy + 10}, Point{18, top + 42.0f}, kLeg, false);
  Leg(img, Point{29, cy + 10}, Point{28, top + 42.0f}, kLeg, false);
  Body(img, cy);
  FillEllipse(img, 24, cy + 5, 8, 6.5f, kBelly);
  // The wings drop two pixels in frame B: one through cy and one of their own.
  RimEllipse(img, 10.5f, cy + 2 + (frameB ? 1 : 0), 2.6f, 5, kFeatherShade);
  RimEllipse(img, 37.5f, cy + 2 + (frameB ? 1 : 0), 2.6f, 5, kFeatherShade);
  if (frameB) {
    ClosedEye(img, 19, cy - 3);
    ClosedEye(img, 29, cy - 3);
  } else {
    OpenEye(img, 19, cy - 3);
    OpenEye(img, 29, cy - 3);
  }
  Cheek(img, 15.5f, cy + 1.5f);
  Cheek(img, 32.5f, cy + 1.5f);
  FillPolygon(img, {{21, cy - 0.5f}, {27, cy - 0.5f}, {24, cy + 3.5f}}, kBeak);
}

// Facing right; frame A has the near leg forward, frame B the far leg, with a small hop.
void DrawWalkingRight(Image& img, int top, bool frameB) {
  // Here frame B rises, the reverse of the resting pose, which makes the hop.
  float cy = top + 26.0f - (frameB ? 1 : 0);
  const Rgb farLeg = Scale(kLeg, 0.75f);
  float hipY = cy + 11;
  float footY = top + 44.0f;
  // The feet swap places between frames: in A the far foot trails at x = 15 and the near one leads
  // at 32, in B the far one leads at 31 and the near one trails at 16. The trailing foot is the
  // lifted one, 1.5 pixels up.
  Point farFoot = frameB ? Point{31, footY - 0.5f} : Point{15, footY - 1.5f};
  Point nearFoot = frameB ? Point{16, footY - 1.5f} : Point{32, footY};
  // The darker far leg goes first so that the near leg passes in front of it.
  Leg(img, Point{22, hipY}, farFoot, farLeg, !frameB);
  Leg(img, Point{26, hipY}, nearFoot, kLeg, frameB);
  Body(img, cy);
  FillEllipse(img, 28, cy + 5, 7.5f, 6.5f, kBelly);
  // The wing swings against the near leg.
  float angle = frameB ? 0.45f : -0.35f;
  // Builds the inside test for a wing enlarged by grow, so the rim and the fill share one centre
  // and angle.
  auto wing = [=](float grow) {
    return [=](float x, float y) {
      float dx = x - 19, dy = y - (cy + 3);
      // Turns the sample point into the wing's own axes, where the tilted ellipse is an upright
      // one. As y grows downwards, a positive angle lowers the front end.
      float u = dx * std::cos(angle) + dy * std::sin(angle);
      float v = -dx * std::sin(angle) + dy * std::cos(angle);
      return InEllipse(u, v, 0, 0, 6.5f + grow, 3.8f + grow);
    };
  };
  // The box reaches 9 pixels each way from the wing's centre (19, cy + 3). It must exceed the
  // rim's half-length of 7.7, or the tilted ends would be cut off.
  FillShape(img, Box{10, cy - 6, 28, cy + 12}, wing(1.2f), kRim);
  FillShape(img, Box{10, cy - 6, 28, cy + 12}, wing(0.0f), kFeatherShade);
  OpenEye(img, 27, cy - 3);
  OpenEye(img, 34, cy - 3);
  Cheek(img, 33, cy + 2);
  FillPolygon(img, {{36, cy - 1.5f}, {43, cy + 1}, {36, cy + 3}}, kRim);
  FillPolygon(img, {{36.5f, cy - 0.6f}, {41.5f, cy + 1}, {36.5f, cy + 2.2f}}, kBeak);
}

constexpr Rgb kOwl{140, 102, 76};
constexpr Rgb kOwlDark{98, 68, 50};
constexpr Rgb kOwlBelly{226, 198, 156};

void DrawOwl(Image& img, int top, bool frameB) {
  // The stump is placed from top and stays still while the body sinks in frame B.
  const float cy = top + 24.0f + (frameB ? 1 : 0);
  // The stump it sits on.
  FillRoundRect(img, Box{11, top + 38.0f, 37, top + 48.0f}, 2, kRim);
  FillRect(img, 12, top + 39, 24, 9, Rgb{126, 86, 50});
  FillEllipse(img, 24, top + 39.5f, 12, 2.2f, Rgb{186, 140, 90});
  FillEllipse(img, 24, top + 39.5f, 7, 1.2f, Rgb{150, 106, 64});
  // Ear tufts, body and belly.
  FillPolygon(img, {{11, cy - 14}, {13, cy - 21}, {19, cy - 13}}, kRim);
  FillPolygon(img, {{37, cy - 14}, {35, cy - 21}, {29, cy - 13}}, kRim);
  FillPolygon(img, {{12.5f, cy - 14}, {13.5f, cy - 19}, {17.5f, cy - 13.5f}}, kOwlDark);
  FillPolygon(img, {{35.5f, cy - 14}, {34.5f, cy - 19}, {30.5f, cy - 13.5f}}, kOwlDark);
  RimEllipse(img, 24, cy, 13, 15, kOwl);
  FillEllipse(img, 24, cy + 5, 8.5f, 9, kOwlBelly);
  for (int i = 0; i < 3; ++i) {
    for (int k = -1; k <= 1; ++k) {
      // Alternate rows shift by two pixels to stagger the feather marks: x = 19, 23, 27 in the
      // first row and 21, 25, 29 in the second.
      float x = 24 + k * 4.0f + (i % 2) * 2 - 1;
      float y = cy + 2 + i * 4.0f;
      FillPolygon(img, {{x - 1.5f, y}, {x + 1.5f, y}, {x, y + 1.6f}}, Rgb{176, 140, 104});
    }
  }
  RimEllipse(img, 10.5f, cy + 3, 3, 8, kOwlDark);
  RimEllipse(img, 37.5f, cy + 3, 3, 8, kOwlDark);
  // Eyes: frame A looks left, towards the walker; frame B looks at the player.
  float look = frameB ? 0.0f : -1.8f;
  for (int side = -1; side <= 1; side += 2) {
    // The eyes centre on 18.4 and 29.6, so their 5.6 pixel discs just meet at x = 24.
    float ex = 24 + side * 5.6f;
    float ey = cy - 6;
    FillEllipse(img, ex, ey, 5.6f, 5.6f, Rgb{246, 170, 60});
    FillEllipse(img, ex, ey, 4.3f, 4.3f, Rgb{255, 252, 236});
    // The sideways look of 1.8 plus the pupil's radius of 2.3 is 4.1, which keeps it within the
    // white's 4.3.
    FillEllipse(img, ex + look, ey + (frameB ? 0.6f : 0.0f), 2.3f, 2.3f, kInk);
    FillEllipse(img, ex + look + 0.8f, ey - 0.9f, 0.8f, 0.8f, Rgb{255, 255, 255});
  }
  FillPolygon(img, {{22, cy - 2}, {26, cy - 2}, {24, cy + 2.5f}}, Rgb{250, 196, 60});
  for (int k = -1; k <= 1; k += 2) {
    for (int c = -1; c <= 1; ++c) {
      // Three claws a foot, around x = 19 and 29, drawn late so they lie over both the body and
      // the stump.
      FillEllipse(img, 24 + k * 5.0f + c * 1.8f, top + 38.0f, 0.9f, 1.6f, Rgb{250, 196, 60});
    }
  }
}

// A pose gets an image of its own, so MirrorX can flip the whole cell.
Image Cell(void (*draw)(Image&, int, bool), bool frameB) {
  Image cell = MakeImage(kMascotCell, kMascotCell, kPanel);
  draw(cell, 0, frameB);
  return cell;
}

}  // namespace

// Two frames each: rest in cells 0 and 1, left in 4 and 5, right in 6 and 7; cells 2 and 3 stay
// plain panel. The icon samples cell 0 for its gap, so the first resting frame has to stay on top.
Image DrawWalkerSheet() {
  Image sheet = MakeImage(kMascotCell, 8 * kMascotCell, kPanel);
  for (int frame = 0; frame < 2; ++frame) {
    bool b = frame == 1;
    Image rest = Cell(DrawResting, b);
    Image right = Cell(DrawWalkingRight, b);
    Image left = MirrorX(right);
    CopyRect(sheet, 0, (0 + frame) * kMascotCell, rest, 0, 0, kMascotCell, kMascotCell);
    CopyRect(sheet, 0, (4 + frame) * kMascotCell, left, 0, 0, kMascotCell, kMascotCell);
    CopyRect(sheet, 0, (6 + frame) * kMascotCell, right, 0, 0, kMascotCell, kMascotCell);
  }
  return sheet;
}

// Frame A lies above frame B.
Image DrawWatcherSheet() {
  Image sheet = MakeImage(kMascotCell, 2 * kMascotCell, kPanel);
  for (int frame = 0; frame < 2; ++frame) {
    Image cell = Cell(DrawOwl, frame == 1);
    CopyRect(sheet, 0, frame * kMascotCell, cell, 0, 0, kMascotCell, kMascotCell);
  }
  return sheet;
}
