/*
 * Lays out, draws and hit-tests trees of UI elements, one tree per canvas. Layout must come first:
 * it stores each element's rectangle and screen map, which drawing and raycasts then read, and a
 * root not yet laid out is skipped by both. CanvasWalk does the recursion, parents before
 * children, so later elements lie on top. The enabled canvases share one list sorted by sorting
 * order, walked forwards to draw and backwards to hit-test.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/render/SpriteBatch.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// Ascending by sorting order, so the last canvas is the topmost. The pointers do not own;
// OnDisable takes them out.
std::vector<Canvas*> Canvas::enabled;

namespace {

std::optional<Rect> Intersect(const std::optional<Rect>& clip, const Rect& r) {
  // No clip means unbounded. Rectangles that do not meet give a zero-sized clip, not an empty
  // optional, so nothing shows: spans 0..10 and 20..30 give x 20 and width max(0, 10 - 20) = 0.
  if (!clip) return r;
  const float x0 = std::max(clip->x, r.x), y0 = std::max(clip->y, r.y);
  const float x1 = std::min(clip->x + clip->width, r.x + r.width);
  const float y1 = std::min(clip->y + clip->height, r.y + r.height);
  return Rect(x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0));
}

// The same rectangle with a positive size (a negative scale flips it).
Rect Normalised(const Rect& r) {
  // For example, x 10 with width -4 becomes x 6 with width 4.
  const float x0 = std::min(r.x, r.x + r.width), y0 = std::min(r.y, r.y + r.height);
  return Rect(x0, y0, std::abs(r.width), std::abs(r.height));
}

bool Contains(const Rect& outer, const Rect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && outer.x + outer.width >= inner.x + inner.width &&
         outer.y + outer.height >= inner.y + inner.height;
}

// The element of a child object that takes part in the UI, or null (inactive or no rect).
RectTransform* ChildElement(const Transform& t, int index) {
  GameObject* child = t.GetChild(index)->gameObject();
  if (!child->activeInHierarchy()) return nullptr;
  return child->GetComponent<RectTransform>();
}

}  // namespace

// A tree walk shared by layout, drawing and hit tests.
class CanvasWalk {
public:
  // Anchors are fractions of the parent, and sizeDelta is added to the span between them. In a 200
  // by 100 parent at 0,0, both anchors and the pivot at 0.5 with sizeDelta (40, 20) and no offset
  // put the pivot at (100, 50) and the corner at (80, 40). With x anchors 0 and 1 instead, a
  // sizeDelta.x of -20 gives a width of 180.
  static void Layout(RectTransform& element, const Rect& parentRect, const ScreenMap& parentMap) {
    const Vec2 parentMin = parentRect.GetMin();
    const Vec2 parentSize(parentRect.width, parentRect.height);
    const Vec2 a0 = parentMin + element.anchorMin * parentSize;
    const Vec2 a1 = parentMin + element.anchorMax * parentSize;
    const Vec2 size = (a1 - a0) + element.sizeDelta;
    const Vec2 pivotAt = a0 + (a1 - a0) * element.pivot + element.anchoredPosition;
    const Vec2 min = pivotAt - element.pivot * size;
    element.layoutRect = Rect(min.x, min.y, size.x, size.y);
    // The element scales its own content around its pivot.
    const Vec3 s3 = element.transform()->localScale();
    const Vec2 s(s3.x, s3.y);
    element.map.scale = parentMap.scale * s;
    // Chosen so that the pivot keeps its screen place whatever the scale. With parent scale 2,
    // parent offset 0, pivot at 100 and own scale 0.5, the offset is 100 and the scale 1, so the
    // pivot lands on 200, just as under the parent's map.
    element.map.offset = parentMap.offset + parentMap.scale * (pivotAt * (Vec2(1, 1) - s));
    element.laidOut = true;
    LayoutChildren(element);
  }

  static void LayoutChildren(RectTransform& element) {
    // Runs before the children are laid out, so what it changes on them counts in this same pass.
    if (auto* group = element.GetComponent<LayoutGroup>(); group && group->isActiveAndEnabled())
      group->Arrange(element, element.GetSize());
    const Transform& t = *element.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      if (RectTransform* child = ChildElement(t, i)) {
        Layout(*child, element.layoutRect, element.map);
      } else {
        // A child that is inactive or has no RectTransform cuts off its whole subtree, even active
        // elements further down.
        ForgetLayout(*t.GetChild(i));
      }
    }
  }

  // Inactive parts keep no stale layout, so nothing reads them as shown.
  static void ForgetLayout(const Transform& t) {
    if (auto* r = t.gameObject()->GetComponent<RectTransform>()) r->laidOut = false;
    for (int i = 0; i < t.childCount(); ++i) ForgetLayout(*t.GetChild(i));
  }

  // Graphics before hiddenUntil (when set) are left out: it covers them whole.
  static void Draw(RectTransform& element, SpriteBatch& batch, std::optional<Rect> clip,
                   const RectTransform*& hiddenUntil) {
    // FindCover skips the same branches. If it did not, a cover in a skipped branch would never be
    // reached here and everything after it would stay hidden.
    if (!element.map.IsVisible()) return;
    const Rect screen = element.GetScreenRect();
    // Passed by reference through the recursion, so clearing it here lets this element and all
    // that follow it draw.
    if (&element == hiddenUntil) hiddenUntil = nullptr;
    if (Graphic* g = GraphicOf(element); g && !hiddenUntil) g->Draw(batch, screen, element.map.scale);
    const std::optional<Rect> outer = clip;
    const bool masks = HasMask(element);
    if (masks) {
      clip = Intersect(clip, screen);
      batch.SetClipRect(clip);
    }
    const Transform& t = *element.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      if (RectTransform* child = ChildElement(t, i)) Draw(*child, batch, clip, hiddenUntil);
    }
    // Puts the clip back for the siblings that are drawn next.
    if (masks) batch.SetClipRect(outer);
  }

  // The last element in drawing order, the element or one below it, whose graphic paints the
  // whole of `screen` opaque within the clip: it goes into cover.
  static void FindCover(RectTransform& element, const Rect& screen, std::optional<Rect> clip,
                        const RectTransform*& cover) {
    if (!element.map.IsVisible()) return;
    // Clipped by the masks above, so a full-screen graphic inside a smaller mask does not count as
    // a cover. Intersect always returns a value, so the dereference holds.
    const Rect shown = *Intersect(clip, Normalised(element.GetScreenRect()));
    // Later finds overwrite earlier ones, which leaves the last cover in drawing order.
    if (Graphic* g = GraphicOf(element); g && g->IsOpaque() && Contains(shown, screen)) cover = &element;
    if (HasMask(element)) clip = shown;
    const Transform& t = *element.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      if (RectTransform* child = ChildElement(t, i)) FindCover(*child, screen, clip, cover);
    }
  }

  // The last hit in drawing order is the topmost.
  static void Raycast(RectTransform& element, Vec2 point, std::optional<Rect> clip, Graphic*& hit) {
    if (!element.map.IsVisible()) return;
    // The clip comes from masks further up, so a point outside it can hit nothing in this subtree.
    // An element's own mask limits its children, not its own graphic.
    if (clip && !clip->Contains(point)) return;
    if (Graphic* g = GraphicOf(element); g && g->raycastTarget && g->HitTest(point)) hit = g;
    if (HasMask(element)) clip = Intersect(clip, element.GetScreenRect());
    const Transform& t = *element.transform();
    for (int i = 0; i < t.childCount(); ++i) {
      if (RectTransform* child = ChildElement(t, i)) Raycast(*child, point, clip, hit);
    }
  }

private:
  // An element carries at most one graphic.
  static Graphic* GraphicOf(const RectTransform& element) {
    Graphic* g = element.GetComponent<Graphic>();
    return g && g->isActiveAndEnabled() ? g : nullptr;
  }
  static bool HasMask(const RectTransform& element) {
    const auto* mask = element.GetComponent<RectMask>();
    return mask && mask->isActiveAndEnabled();
  }
};

float Canvas::ScaleFactorFor(Vec2 screen, Vec2 reference, float match) {
  // A factor of 1 for empty sizes avoids dividing by zero here and in Layout, which divides by the
  // result.
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  const float logWidth = std::log2(screen.x / reference.x);
  const float logHeight = std::log2(screen.y / reference.y);
  const float t = std::clamp(match, 0.0f, 1.0f);
  // Blending the logarithms makes opposite ratios cancel out: width ratio 2 and height ratio 0.5
  // at match 0.5 give 2^0 = 1, where a plain average would give 1.25. Match 0 follows the width
  // alone, match 1 the height.
  return std::exp2(logWidth + (logHeight - logWidth) * t);
}

float Canvas::ExpandScaleFactorFor(Vec2 screen, Vec2 reference) {
  if (reference.x <= 0 || reference.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1;
  // The smaller ratio makes the whole reference area fit: ratios 2 and 1.5 give 1.5.
  return std::min(screen.x / reference.x, screen.y / reference.y);
}

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() { Insert(); }

void Canvas::SetSortingOrder(int order) {
  sortingOrder = order;
  // Moves the canvas only if it was in the list; a disabled one just keeps the new order for its
  // next OnEnable.
  if (std::erase(enabled, this) > 0) Insert();
}

// Kept sorted here, so the per-frame walks never sort.
void Canvas::Insert() {
  // The upper bound places a canvas after others of equal order, so the one inserted last lies on
  // top.
  auto at = std::upper_bound(enabled.begin(), enabled.end(), sortingOrder,
                             [](int order, const Canvas* c) { return order < c->sortingOrder; });
  enabled.insert(at, this);
}

void Canvas::OnDisable() { std::erase(enabled, this); }

void Canvas::Layout(Vec2 screenSize) {
  RectTransform* root = GetComponent<RectTransform>();
  if (!root) return;
  scaleFactor = expand ? ExpandScaleFactorFor(screenSize, referenceResolution)
                       : ScaleFactorFor(screenSize, referenceResolution, matchWidthOrHeight);
  // The root always fills the screen, measured in canvas units: 1920 pixels at factor 2 are 960
  // units wide. Its own anchors and local scale are not used.
  root->layoutRect = Rect(0, 0, screenSize.x / scaleFactor, screenSize.y / scaleFactor);
  root->map = ScreenMap{Vec2(0, 0), Vec2(scaleFactor, scaleFactor)};
  root->laidOut = true;
  CanvasWalk::LayoutChildren(*root);
}

void Canvas::Draw(SpriteBatch& batch) {
  const RectTransform* hiddenUntil = nullptr;
  if (RectTransform* root = GetComponent<RectTransform>(); root && root->laidOut) {
    // Finds the last full cover first, so Draw can leave out the graphics beneath it.
    CanvasWalk::FindCover(*root, root->GetScreenRect(), std::nullopt, hiddenUntil);
    CanvasWalk::Draw(*root, batch, std::nullopt, hiddenUntil);
  }
}

Graphic* Canvas::Raycast(Vec2 screenPoint) const {
  Graphic* hit = nullptr;
  if (RectTransform* root = GetComponent<RectTransform>(); root && root->laidOut)
    CanvasWalk::Raycast(*root, screenPoint, std::nullopt, hit);
  return hit;
}

void Canvas::LayoutAll(Vec2 screenSize) {
  for (Canvas* c : enabled) c->Layout(screenSize);
}

void Canvas::DrawAll(SpriteBatch& batch) {
  // The canvases under one that covers the screen would not show.
  std::size_t first = 0;
  for (std::size_t i = 0; i < enabled.size(); ++i) {
    // Keeps the last covering canvas. With none, first stays 0 and all are drawn.
    if (enabled[i]->CoversItsScreen()) first = i;
  }
  for (std::size_t i = first; i < enabled.size(); ++i) enabled[i]->Draw(batch);
}

bool Canvas::CoversItsScreen() const {
  RectTransform* root = GetComponent<RectTransform>();
  if (!root || !root->laidOut) return false;
  const RectTransform* cover = nullptr;
  CanvasWalk::FindCover(*root, root->GetScreenRect(), std::nullopt, cover);
  return cover != nullptr;
}

bool Canvas::CoversScreen() {
  return std::any_of(enabled.begin(), enabled.end(), [](const Canvas* c) { return c->CoversItsScreen(); });
}

Graphic* Canvas::RaycastAll(Vec2 screenPoint) {
  // From the topmost canvas down, so the first hit is the one the user sees in front.
  for (auto it = enabled.rbegin(); it != enabled.rend(); ++it) {
    if (Graphic* hit = (*it)->Raycast(screenPoint)) return hit;
  }
  return nullptr;
}

}  // namespace Engine
