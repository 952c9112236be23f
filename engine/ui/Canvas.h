#pragma once
// The root of a UI tree, scaled to the screen. Its element always fills the screen; its units
// are reference pixels: the scale factor is the screen's width over the reference width, its
// height over the reference height, or a blend of the two in log space (matchWidthOrHeight 0,
// 1, or between), so a layout made for 1920 x 1080 reads alike on a phone and a desktop.
// Screen sizes are in drawable pixels, and text is rasterised at its final pixel size, so the
// UI stays crisp at high DPI.
//
// Each frame the UI is laid out (before pointers are routed and again before drawing, since
// updates move things), drawn over the 3D view in tree order (later siblings over earlier
// ones), and hit by pointers in the reverse order. Canvases draw by sortingOrder, lower first;
// a canvas is the root of its tree (canvases are not nested). Inactive objects, disabled
// graphics and elements scaled to nothing are neither drawn nor hit. Main thread only.

#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/render/Rect.h"

namespace Engine {

class Graphic;
class RectTransform;
class SpriteBatch;
struct ScreenMap;

class Canvas : public Component {
public:
  Vec2 referenceResolution{1920, 1080};
  // 0 matches the width, 1 the height.
  float matchWidthOrHeight = 0.5f;
  // Instead of matching: the smaller of the two ratios, so the whole reference rectangle fits
  // on a screen of any shape (a wide phone gets room at the sides, a squarer screen above and
  // below) and nothing laid out for it falls off the screen.
  bool expand = false;

  // Canvases of a higher order draw over those of a lower one and are hit first.
  int GetSortingOrder() const { return sortingOrder; }
  void SetSortingOrder(int order);

  // Screen pixels per reference pixel for a screen of that size.
  static float ScaleFactorFor(Vec2 screen, Vec2 reference, float matchWidthOrHeight);
  // The same when expanding.
  static float ExpandScaleFactorFor(Vec2 screen, Vec2 reference);
  // The factor of the last layout.
  float GetScaleFactor() const { return scaleFactor; }

  // Lays the tree out for a screen of that size (pixels).
  void Layout(Vec2 screenSize);
  // Draws the tree as laid out last; what an opaque graphic covering the whole screen hides
  // under it is left out.
  void Draw(SpriteBatch& batch);
  // True when, as laid out last, an opaque graphic of the tree fills its whole screen.
  bool CoversItsScreen() const;
  // The topmost raycast target under the screen point as laid out last; null when none.
  Graphic* Raycast(Vec2 screenPoint) const;

  // The enabled canvases, lower sortingOrder first (in enable order among equals).
  static std::span<Canvas* const> GetCanvases() { return enabled; }
  static void LayoutAll(Vec2 screenSize);
  static void DrawAll(SpriteBatch& batch);
  // The topmost raycast target of every canvas under the point; null when none.
  static Graphic* RaycastAll(Vec2 screenPoint);
  // True when an enabled canvas covers its screen (the screen of the last layout): nothing
  // drawn under the UI would show.
  static bool CoversScreen();

protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

private:
  // Keeps the enabled list in drawing order.
  void Insert();

  int sortingOrder = 0;
  float scaleFactor = 1;
  static std::vector<Canvas*> enabled;
};

}  // namespace Engine
