/*
 * Walks parsed scene or template JSON recursively, creating game objects, components and field
 * values as it goes. Node chooses between a plain object and a template instance; an instance runs
 * the same walk over the template's JSON in a scope of its own, then lays its own values on top.
 * References to other objects wait in a pending list and are bound by Resolve once the whole tree
 * stands, since a target may come later in the file. Faults are thrown from wherever they are
 * found and end in Finish, which discards what was made and leaves Activate no roots to act on.
 */
#include "engine/assets/ObjectLoader.h"

#include <algorithm>
#include <deque>
#include <unordered_map>
#include <unordered_set>

#include <spdlog/fmt/fmt.h>

#include "engine/assets/AssetError.h"
#include "engine/assets/ComponentRegistry.h"
#include "engine/assets/FieldReader.h"
#include "engine/assets/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"

namespace sf {

using nlohmann::json;

namespace {
constexpr int kMaxDepth = 64;  // levels of children a file (with its templates) may nest

// The names a path in one file can start from: that file's top-level objects, by the
// name the file gives them (a template's root keeps its own name inside the template,
// however the instance renamed it).
struct Scope {
  // A list for each name, because two top-level objects may share one; Lookup tries them in this
  // order.
  std::unordered_map<std::string, std::vector<GameObject*>> roots;  // by name, in file order
};

// Where a node stands while it is being read, for messages and reference paths.
struct Place {
  Scope* scope;
  // Both pointers are borrowed, so the scope and the string must outlive the walk that uses this
  // Place.
  const std::string* source;  // file name, "scenes/Main.json"
  std::string parentPath;     // object path of the parent within the file, "" at the top
};

std::string JoinPath(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

[[noreturn]] void Fail(const Place& at, const std::string& object, const std::string& key, const std::string& what) {
  throw AssetError(fmt::format("{}: object \"{}\", key \"{}\": {}", *at.source, object, key, what));
}

// Splits at the first slash: "Table/Leg" looks up the roots named "Table" and asks each in turn
// for "Leg". The first root that has the rest of the path wins, so a second "Table" is reached
// when the first has no "Leg". Returns nullptr when no root matches.
GameObject* Lookup(const Scope& scope, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view first = path.substr(0, slash);
  const std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  auto named = scope.roots.find(std::string(first));
  if (named == scope.roots.end()) return nullptr;
  for (GameObject* object : named->second) {
    if (rest.empty()) return object;
    if (Transform* t = object->transform()->Find(rest)) return t->gameObject();
  }
  return nullptr;
}

// Refuses a misspelt key instead of ignoring it. The node must already be known to be an object,
// because key() throws on iterators over other JSON values.
void CheckKeys(const json& node, std::initializer_list<std::string_view> allowed, const Place& at,
               const std::string& object, const std::string& prefix) {
  for (auto it = node.begin(); it != node.end(); ++it)
    if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
      Fail(at, object, prefix + it.key(), "unknown key");
}
}  // namespace

// State shared by one walk through a file and the templates nested in it. The pending entries and
// the scopes belong together: Resolve follows the scope pointer held in each entry.
struct ObjectLoader::Builder {
  struct Built {
    GameObject* object;
    bool active;  // as the file says
  };

  std::vector<PendingReference> pending;
  std::deque<Scope> scopes;                // stable addresses: pending entries point at them
  std::vector<std::string> templateStack;  // templates being built, outermost first
  std::vector<Ref<GameObject>> created;    // outermost objects, destroyed on a fault
  std::unordered_set<const Component*> filled;  // components given fields so far
  int depth = 0;                           // levels of children below the outermost object

  FieldReader Reader(const Place& at, const std::string& object, std::string key, const Component* c = nullptr,
                     std::string field = {}) {
    return FieldReader(pending, at.scope, *at.source, object, std::move(key), c, std::move(field));
  }

  // Any object node: a plain object or a template instance. With holdInactive the object
  // is created switched off whatever the file says (the caller activates it later).
  Built Node(const json& node, GameObject* parent, const Place& at, const std::string& key, bool isFileRoot,
             bool holdInactive) {
    if (!node.is_object()) Fail(at, at.parentPath, key, std::string("expected an object, not ") + node.type_name());
    Built built = node.contains("template") ? Instance(node, parent, at, key, holdInactive)
                                            : Plain(node, parent, at, key, holdInactive);
    // Registered only once the node is complete, so the key is the name after any renaming by this
    // file. For a template's root this runs in the inner scope before Instance applies the new
    // name, so the template's own paths keep working.
    if (isFileRoot) at.scope->roots[built.object->name].push_back(built.object);
    return built;
  }

  // Name and active state are read first because CreateObject needs both. Until the name is known,
  // faults are reported against the parent's path and the position key, such as
  // "children[2].name".
  Built Plain(const json& node, GameObject* parent, const Place& at, const std::string& key, bool holdInactive) {
    CheckKeys(node, {"name", "tag", "active", "transform", "components", "children"}, at, at.parentPath, key + ".");
    std::string name = "GameObject";
    if (auto n = node.find("name"); n != node.end()) ReadValue(*n, name, Reader(at, at.parentPath, key + ".name"));
    const std::string path = JoinPath(at.parentPath, name);
    bool active = true;
    if (auto a = node.find("active"); a != node.end()) ReadValue(*a, active, Reader(at, path, "active"));

    GameObject* object = Engine::Current().CreateObject(name, parent, holdInactive ? false : active);
    // Recorded straight after creation, so a fault in any later key still finds the object to
    // destroy. Roots are built with holdInactive even under a parent, and so are listed here too;
    // deeper objects are not, as they hang below a listed one.
    if (!parent || holdInactive) created.push_back(object);
    if (auto t = node.find("tag"); t != node.end()) ReadValue(*t, object->tag, Reader(at, path, "tag"));
    if (auto t = node.find("transform"); t != node.end()) TransformOf(*t, *object, at, path);
    if (auto c = node.find("components"); c != node.end()) Components(*c, *object, at, path);
    if (auto c = node.find("children"); c != node.end()) Children(*c, *object, at, path);
    // Returns the file's own active flag, which differs from the object's present state while it
    // is held inactive.
    return {object, active};
  }

  // Builds the template's tree first, then applies this node's keys to the result, so the instance
  // wins wherever both give a value. With nested templates the innermost overrides run first and
  // the outermost last. Node has already checked that the "template" key exists, which the const
  // operator[] below relies on.
  Built Instance(const json& node, GameObject* parent, const Place& at, const std::string& key, bool holdInactive) {
    CheckKeys(node, {"template", "name", "tag", "active", "transform", "overrides", "children"}, at, at.parentPath,
              key + ".");
    std::string templatePath;
    ReadValue(node["template"], templatePath, Reader(at, at.parentPath, key + ".template"));
    std::string why;
    TemplateRef t = Resources::Load(templatePath, &why);
    if (!t) Fail(at, at.parentPath, key + ".template", fmt::format("no template \"{}\" ({})", templatePath, why));
    // The stack holds only the templates being built at this moment. If A contains B and B names
    // A, the stack is A, B when A turns up again, and the load fails instead of recursing forever.
    // Two sibling instances of one template are fine, since the first is popped before the second
    // starts.
    if (std::find(templateStack.begin(), templateStack.end(), t->path()) != templateStack.end())
      Fail(at, at.parentPath, key + ".template", fmt::format("template \"{}\" contains itself", t->path()));

    // The template's own objects, read in the template's own names.
    Scope& inner = scopes.emplace_back();
    const std::string innerSource = t->source();
    templateStack.push_back(t->path());
    // A fresh scope and an empty parent path make the template's references independent of where
    // it is placed. If the template's root is "Lamp" and a scene's top-level instance is named
    // "Lamp2", the template says "Lamp/Bulb" and the scene says "Lamp2/Bulb" for the same object.
    Built built = Node(t->root(), parent, Place{&inner, &innerSource, ""}, "root", true, holdInactive);
    templateStack.pop_back();
    GameObject* object = built.object;

    // What the instance says on top of it, read in this file's names.
    if (auto n = node.find("name"); n != node.end())
      ReadValue(*n, object->name, Reader(at, JoinPath(at.parentPath, object->name), "name"));
    // Computed after the renaming, so later messages show the name this file uses.
    const std::string path = JoinPath(at.parentPath, object->name);
    if (auto a = node.find("active"); a != node.end()) ReadValue(*a, built.active, Reader(at, path, "active"));
    // Without an "active" key here, built.active is still the template's value. A held object is
    // left off, and the flag travels back to the caller for Activate.
    if (!holdInactive) object->SetActive(built.active);
    if (auto g = node.find("tag"); g != node.end()) ReadValue(*g, object->tag, Reader(at, path, "tag"));
    if (auto tr = node.find("transform"); tr != node.end()) TransformOf(*tr, *object, at, path);
    if (auto o = node.find("overrides"); o != node.end()) Overrides(*o, *object, at, path);
    // Added after the overrides have run, so override paths can only reach objects that came from
    // the template.
    if (auto c = node.find("children"); c != node.end()) Children(*c, *object, at, path);
    return built;
  }

  // Each part is optional, and an absent one leaves the transform as it was. An instance that
  // gives only a position therefore keeps the template's rotation and scale.
  void TransformOf(const json& node, GameObject& object, const Place& at, const std::string& path) {
    if (!node.is_object()) Fail(at, path, "transform", "expected an object with position, rotation and scale");
    CheckKeys(node, {"position", "rotation", "scale"}, at, path, "transform.");
    Transform& t = *object.transform();
    if (auto p = node.find("position"); p != node.end()) {
      glm::vec3 v;
      ReadValue(*p, v, Reader(at, path, "transform.position"));
      t.SetLocalPosition(v);
    }
    if (auto r = node.find("rotation"); r != node.end()) {
      glm::quat q;
      ReadValue(*r, q, Reader(at, path, "transform.rotation"));
      t.SetLocalRotation(q);
    }
    if (auto s = node.find("scale"); s != node.end()) {
      glm::vec3 v;
      ReadValue(*s, v, Reader(at, path, "transform.scale"));
      t.SetLocalScale(v);
    }
  }

  void Components(const json& list, GameObject& object, const Place& at, const std::string& path) {
    if (!list.is_array()) Fail(at, path, "components", "expected an array of components");
    for (size_t i = 0; i < list.size(); ++i) {
      const json& entry = list[i];
      const std::string key = fmt::format("components[{}]", i);
      if (!entry.is_object()) Fail(at, path, key, "expected an object with a \"type\"");
      auto typeKey = entry.find("type");
      if (typeKey == entry.end() || !typeKey->is_string()) Fail(at, path, key + ".type", "expected a component type name");
      const std::string typeName = typeKey->get<std::string>();
      const ComponentType* type = ComponentRegistry::Find(typeName);
      if (!type) Fail(at, path, key + ".type", fmt::format("unknown component type \"{}\"", typeName));
      // The component joins its object before its fields are read; Fill then sees it for the first
      // time and treats the entry as original values, not as an override.
      Component* component = object.AddComponent(type->create());
      Fill(*component, *type, entry, at, path);
    }
  }

  // Sets the fields an entry names; "type" and "enabled" are the entry's own keys.
  void Fill(Component& component, const ComponentType& type, const json& entry, const Place& at,
            const std::string& path) {
    // Only a component filled before (an override) can have wiring to replace.
    const bool isOverride = !filled.insert(&component).second;
    // nlohmann::json keeps object keys sorted, so fields are set in key order, not in the order
    // they are written in the file. A field's reader must not depend on another field having been
    // set earlier in the text.
    for (auto it = entry.begin(); it != entry.end(); ++it) {
      const std::string& field = it.key();
      const std::string key = type.name + "." + field;
      if (field == "type") continue;
      // Taken before the field lookup, so a component type cannot have a field of its own under
      // this name.
      if (field == "enabled") {
        bool enabled = true;
        ReadValue(*it, enabled, Reader(at, path, key));
        component.SetEnabled(enabled);
        continue;
      }
      const FieldInfo* info = type.FindField(field);
      if (!info) Fail(at, path, key, fmt::format("{} has no field \"{}\"", type.name, field));
      // A later value of the same field (an override) replaces any wiring still pending.
      if (isOverride)
        std::erase_if(pending, [&](const PendingReference& p) { return p.component == &component && p.field == field; });
      // The reader carries the component and field name so that a reference it queues can be
      // matched by the erase above if an outer override sets the field again.
      info->read(component, *it, Reader(at, path, key, &component, field).Limited(info->limit));
    }
  }

  // Keys are object paths relative to the instance, and the empty key means the instance's root.
  // On an instance at "Hall/Robot", the key "Arm/Hand" is reported as "Hall/Robot/Arm/Hand".
  // Overrides change components that exist; they never add one.
  void Overrides(const json& node, GameObject& object, const Place& at, const std::string& path) {
    if (!node.is_object()) Fail(at, path, "overrides", "expected an object of object paths");
    for (auto target = node.begin(); target != node.end(); ++target) {
      const std::string& relative = target.key();
      const std::string key = "overrides." + (relative.empty() ? std::string("\"\"") : relative);
      GameObject* g = &object;
      if (!relative.empty()) {
        Transform* t = object.transform()->Find(relative);
        if (!t) Fail(at, path, key, fmt::format("no object \"{}\" in the template", relative));
        g = t->gameObject();
      }
      const std::string targetPath = relative.empty() ? path : path + "/" + relative;
      if (!target->is_object()) Fail(at, targetPath, key, "expected an object of component types");
      for (auto comp = target->begin(); comp != target->end(); ++comp) {
        const ComponentType* type = ComponentRegistry::Find(comp.key());
        Component* c = g->GetComponentByTypeName(comp.key());
        if (!type || !c) Fail(at, targetPath, key + "." + comp.key(), fmt::format("no component {} there", comp.key()));
        if (!comp->is_object()) Fail(at, targetPath, key + "." + comp.key(), "expected an object of fields");
        // Fill skips "type" silently, so it has to be refused here.
        if (comp->contains("type")) Fail(at, targetPath, key + "." + comp.key() + ".type", "an override cannot change the type");
        Fill(*c, *type, *comp, at, targetPath);
      }
    }
  }

  void Children(const json& list, GameObject& object, const Place& at, const std::string& path) {
    if (!list.is_array()) Fail(at, path, "children", "expected an array of objects");
    // The count runs on through template instances, because they share this Builder. The test
    // comes before the list is looked at, so an object 64 levels down fails on a "children" key
    // even when its array is empty.
    if (depth >= kMaxDepth)
      Fail(at, path, "children", fmt::format("objects nest deeper than {} levels (templates included)", kMaxDepth));
    // Children stay in the same file and scope; only the path grows. They are not file roots, so
    // references reach them through their top-level object.
    Place inside{at.scope, at.source, path};
    ++depth;
    for (size_t i = 0; i < list.size(); ++i) Node(list[i], &object, inside, fmt::format("children[{}]", i), false, false);
    --depth;
  }

  // Runs once, after all roots are built and registered, so references may point forward or to
  // another root. Each path is looked up in the scope of the file that wrote it. A false result
  // from bind means the object was found but lacks what the field wants.
  void Resolve() {
    for (PendingReference& p : pending) {
      GameObject* target = Lookup(*static_cast<const Scope*>(p.scope), p.path);
      if (!target) throw AssetError(fmt::format("{}: no object at path \"{}\"", p.where, p.path));
      if (!p.bind(*target))
        throw AssetError(fmt::format("{}: object \"{}\" has no {}", p.where, p.path, p.wanted));
    }
    pending.clear();
  }
};

ObjectLoader::ObjectLoader() : builder(std::make_unique<Builder>()) {}
// Defined here because unique_ptr needs the complete Builder type to delete it.
ObjectLoader::~ObjectLoader() = default;

bool ObjectLoader::BuildScene(const json& file, std::string_view source, GameObject* parent) {
  const std::string sourceName(source);
  try {
    Scope& scope = builder->scopes.emplace_back();
    Place top{&scope, &sourceName, ""};
    if (!file.is_object()) Fail(top, "", "objects", "a scene file is an object with an \"objects\" array");
    CheckKeys(file, {"objects"}, top, "", "");
    auto objects = file.find("objects");
    if (objects == file.end() || !objects->is_array()) Fail(top, "", "objects", "expected an array of objects");
    for (size_t i = 0; i < objects->size(); ++i) {
      // The two true arguments register the object as a root of this scope and hold it inactive
      // until Activate.
      Builder::Built b = builder->Node((*objects)[i], parent, top, fmt::format("objects[{}]", i), true, true);
      builtRoots.push_back(b.object);
      rootActive.push_back(b.active);
    }
    builder->Resolve();
  } catch (const AssetError& e) {
    lastError = e.what();
  } catch (const nlohmann::json::exception& e) {
    lastError = fmt::format("{}: {}", sourceName, e.what());
  }
  // The message doubles as the failure flag, so each catch above must leave text in lastError.
  return Finish(lastError.empty());
}

bool ObjectLoader::BuildTemplate(const Template& t, GameObject* parent) {
  const std::string sourceName = t.source();
  try {
    Scope& scope = builder->scopes.emplace_back();
    // Pushed before the walk so that a template naming itself directly is caught at its first
    // nested instance.
    builder->templateStack.push_back(t.path());
    Builder::Built b = builder->Node(t.root(), parent, Place{&scope, &sourceName, ""}, "root", true, true);
    builder->templateStack.pop_back();
    builtRoots.push_back(b.object);
    rootActive.push_back(b.active);
    builder->Resolve();
  } catch (const AssetError& e) {
    lastError = e.what();
  } catch (const nlohmann::json::exception& e) {
    lastError = fmt::format("{}: {}", sourceName, e.what());
  }
  return Finish(lastError.empty());
}

bool ObjectLoader::Finish(bool ok) {
  if (ok) return true;
  // A throw skips the decrements in Children, so the count is put back here.
  builder->depth = 0;
  Log::Error("{}", lastError);
  for (auto& object : builder->created)
    if (object) Engine::Current().Destroy(object.Get());
  builder->created.clear();
  // These entries refer to components of the objects just given up, so they must not be bound
  // later.
  builder->pending.clear();
  builtRoots.clear();
  rootActive.clear();
  return false;
}

void ObjectLoader::Activate() {
  for (size_t i = 0; i < builtRoots.size(); ++i) {
    // Switching one root on can run component code that destroys another root, so each is checked
    // just before its turn. rootActive runs parallel to builtRoots: with true and false, the first
    // root goes on and the second stays off.
    Ref<GameObject> root = builtRoots[i];
    if (root && !root->isDestroying()) root->SetActive(rootActive[i]);
  }
}

}  // namespace sf
