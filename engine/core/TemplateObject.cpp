/*
 * Runs a template once into a private scene and keeps the tree together with the template
 * function. Build tags the root with an Origin component; Of reads that tag, and Instantiate
 * follows it to the stored function and runs that again. The kept tree is not itself copied, so
 * changes made to it do not show up in live objects.
 */
#include "engine/core/TemplateObject.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/detail/BuildScope.h"
#include "engine/log/LogTag.h"

namespace {

constexpr Engine::LogTag TemplateObjectLog("TemplateObject", Engine::LogTag::Form::Plain);

}  // namespace

namespace Engine {

// Marks a template's root and leads back to its template.
class TemplateObject::Origin : public Component {
public:
  explicit Origin(const TemplateObject& source) : templateObject(&source) {}
  // Needs no ownership: the TemplateObject owns the scene that holds this component, and it can be
  // neither copied nor moved.
  const TemplateObject* templateObject;
};

TemplateObject::TemplateObject(Template templateSource, std::unique_ptr<Scene> holder, GameObject& built)
    : source(std::move(templateSource)), scene(std::move(holder)), root(&built) {}

// Defined here because the header only declares Scene, and unique_ptr needs the complete type to
// delete it.
TemplateObject::~TemplateObject() = default;

std::shared_ptr<TemplateObject> TemplateObject::Build(Template source) {
  auto scene = std::make_unique<Scene>("Template", -1);
  GameObject* root = nullptr;
  {
    BuildScope scope(*scene);
    try {
      root = source ? source(*scene) : nullptr;
    } catch (const std::exception& e) {
      TemplateObjectLog.Error(std::string("the template failed: ") + e.what());
      return nullptr;
    }
  }
  if (root == nullptr) {
    TemplateObjectLog.Error("the template made no object");
    return nullptr;
  }
  // The constructor is private, which rules out make_shared.
  std::shared_ptr<TemplateObject> made(new TemplateObject(std::move(source), std::move(scene), *root));
  root->AddComponent<Origin>(*made);
  return made;
}

const TemplateObject* TemplateObject::Of(const Component& component) {
  // Looks at the component's own object only, so a component on a child of the template's root
  // gives null.
  const Origin* origin = component.gameObject()->GetComponent<Origin>();
  return origin ? origin->templateObject : nullptr;
}

GameObject* Instantiate(const Component& original, Vec3 position, Quat rotation, Transform* parent) {
  const TemplateObject* found = TemplateObject::Of(original);
  if (found == nullptr) {
    TemplateObjectLog.Error("\"" + original.gameObject()->name() + "\" is not a template's object");
    return nullptr;
  }
  return Instantiate(found->Source(), position, rotation, parent);
}

}  // namespace Engine
