/*
 * Turns JSON text into entity trees in two passes: the first walks the nodes and makes entities,
 * transforms and components while noting each component's field values, the second sets those
 * fields once the tree is whole. A Build record carries the noted values and a failure flag
 * through the recursion of one tree. A scene file repeats this for each root, then either moves
 * the trees into the scene and wakes them or destroys them. The noted values point into the
 * parser's document, so the parser must outlive the second pass.
 */
#include "engine/assets/EntityTreeReader.h"

#include <simdjson.h>

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/LayerMask.h"
#include "engine/platform/Debug.h"
#include "engine/assets/ComponentFields.h"
#include "engine/assets/JsonValues.h"
#include "engine/reflect/TypeRegistry.h"

namespace QuorvEngine {

namespace {

using simdjson::dom::element;
using simdjson::dom::object;

// Bounds the recursion of ReadEntity. The root is depth 0, so depth 256 is still read and 257
// fails the tree.
constexpr size_t c_maxDepth = 256;

// The state of one tree. A scene makes a new one for each root, so one root's noted fields are
// never applied against another root.
struct Build
{
    std::string_view source;
    AssetBundle* bundle = nullptr;
    // In walking order: an entity's own components come before those of its children. Both halves
    // of a pair are borrowed, from the entity and from the parser.
    std::vector<std::pair<Component*, element>> fieldSets;
    // Set when a node cannot be built. ReadEntity may still return an entity then, so ReadTree
    // tests this flag and not just the pointer.
    bool failed = false;
};

bool ReadFloats(element e, float* out, size_t count) { return JsonFloats(e, out, count); }

// Each part is optional: an absent one leaves the transform's value alone, and one of the wrong
// length or kind is logged and skipped without failing the tree.
void ReadTransform(element t, Transform& transform, Build& build)
{
    float v[4];
    element part;
    if (t["position"].get(part) == simdjson::SUCCESS)
    {
        if (ReadFloats(part, v, 3))
            transform.SetLocalPosition(Vector3(v[0], v[1], v[2]));
        else
            Debug::LogError(std::string(build.source) + ": transform position needs three numbers");
    }
    // Scaled to unit length before it is set: [0,0,0,2] gives the same rotation as [0,0,0,1].
    if (t["rotation"].get(part) == simdjson::SUCCESS)
    {
        if (ReadFloats(part, v, 4))
            transform.SetLocalRotation(Quaternion(v[0], v[1], v[2], v[3]).normalized());
        else
            Debug::LogError(std::string(build.source) + ": transform rotation needs four numbers");
    }
    // Read after "rotation", so when a node has both, the euler angles win.
    if (t["euler"].get(part) == simdjson::SUCCESS)
    {
        if (ReadFloats(part, v, 3))
            transform.SetLocalEulerAngles(Vector3(v[0], v[1], v[2]));
        else
            Debug::LogError(std::string(build.source) + ": transform euler needs three numbers");
    }
    if (t["scale"].get(part) == simdjson::SUCCESS)
    {
        if (ReadFloats(part, v, 3))
            transform.SetLocalScale(Vector3(v[0], v[1], v[2]));
        else
            Debug::LogError(std::string(build.source) + ": transform scale needs three numbers");
    }
}

// Makes one node and, by recursion, everything under it. Null means that this node itself was
// refused; when something below it fails, the entity still comes back with build.failed set, so
// that the caller keeps hold of the partial tree and can destroy it from the root.
Entity* ReadEntity(element node, Entity* parent, Build& build, size_t depth)
{
    if (depth > c_maxDepth)
    {
        Debug::LogError(std::string(build.source) + ": the entity tree is nested too deeply");
        build.failed = true;
        return nullptr;
    }
    if (!node.is_object())
    {
        Debug::LogError(std::string(build.source) + ": an entity must be a JSON object");
        build.failed = true;
        return nullptr;
    }
    std::string_view text;
    // A missing name, or one that is not a string, becomes "Entity"; ReadTemplate looks for that
    // name to put its own in place.
    std::string name = node["name"].get_string().get(text) == simdjson::SUCCESS ? std::string(text) : std::string("Entity");
    // Every tree is built as a template first; a scene's roots are moved into the scene once whole.
    Entity* entity = Entity::CreateTemplate(name);
    // Attached before its children are read, so that after a failure deeper down everything made
    // so far hangs under one root.
    if (parent != nullptr)
        entity->transform()->SetParent(parent->transform(), false);

    element part;
    if (node["layer"].get(part) == simdjson::SUCCESS)
    {
        // -1 stands for a value that is neither text nor a whole number. Only 0 to 31 are
        // accepted: "layer": 32 is logged and the entity keeps the layer it had.
        int64_t layer = -1;
        if (part.get_string().get(text) == simdjson::SUCCESS)
            layer = LayerMask::NameToLayer(text);
        else if (part.get_int64().get(layer) != simdjson::SUCCESS)
            layer = -1;
        if (layer >= 0 && layer <= 31)
            entity->SetLayer(static_cast<int32_t>(layer));
        else
            Debug::LogError(std::string(build.source) + ": " + name + " names an unknown layer");
    }
    if (node["tag"].get_string().get(text) == simdjson::SUCCESS)
        entity->SetTag(std::string(text));
    bool active = true;
    if (node["active"].get_bool().get(active) == simdjson::SUCCESS)
        entity->SetActive(active);
    if (node["transform"].get(part) == simdjson::SUCCESS)
        ReadTransform(part, *entity->transform(), build);

    simdjson::dom::array list;
    // A bad entry costs only itself: it is logged, build.failed stays unset, and the other
    // components are still added.
    if (node["components"].get_array().get(list) == simdjson::SUCCESS)
        for (element c : list)
        {
            std::string_view typeName;
            if (c["type"].get_string().get(typeName) != simdjson::SUCCESS)
            {
                Debug::LogError(std::string(build.source) + ": a component of " + name + " has no type");
                continue;
            }
            const TypeInfo* type = Component::FindType(typeName);
            // The registry can hold types that are not components, so a name that is found must
            // also derive from Component before it is added.
            if (type == nullptr || !type->IsA(Component::StaticType()))
            {
                Debug::LogError(std::string(build.source) + ": unknown component type " + std::string(typeName) + " on " + name);
                continue;
            }
            Component* component = entity->AddComponent(*type);
            if (component == nullptr)
                continue;
            bool enabled = true;
            if (c["enabled"].get_bool().get(enabled) == simdjson::SUCCESS)
                component->SetEnabled(enabled);
            // Only noted here, because a reference may lead to an entity not made yet: the root's
            // components are read before its "Child" exists.
            element fields;
            if (c["fields"].get(fields) == simdjson::SUCCESS)
                build.fieldSets.emplace_back(component, fields);
        }
    // A refused child ends the list at once. A failure further down returns a non-null child, so
    // its siblings are still read, and ReadTree then discards the whole tree because of the flag.
    if (node["children"].get_array().get(list) == simdjson::SUCCESS)
        for (element child : list)
            if (ReadEntity(child, entity, build, depth + 1) == nullptr && build.failed)
                return entity;
    return entity;
}

}  // namespace

namespace {

// Sets the components' fields once the whole tree exists, so that references can find their targets.
void ApplyFields(Entity& root, Build& build)
{
    // Paths are resolved from this tree's root, so a reference in one root of a scene cannot reach
    // into another root.
    for (auto& [component, fields] : build.fieldSets)
        ApplyObjectFields(*component, fields, FieldSources{&root, build.bundle}, build.source);
}

// Null means that nothing is left to free: either the root was refused, or the partial tree was
// destroyed here. Fields are applied only to a tree that was built without failure.
Entity* ReadTree(element node, Build& build)
{
    Entity* root = ReadEntity(node, nullptr, build, 0);
    if (root == nullptr)
        return nullptr;
    if (build.failed)
    {
        Engine::DestroyImmediate(root);
        return nullptr;
    }
    ApplyFields(*root, build);
    return root;
}

// A scene's render and lightmap settings, field by field through the registry; what is left out keeps
// its default. Assets they name (a skybox, lightmap textures, a probe set) come from the scene's bundle.
void ReadSceneSettings(element root, Scene& scene, std::string_view source, AssetBundle* bundle)
{
    element settings;
    const FieldSources sources{nullptr, bundle};
    if (root["renderSettings"].get(settings) == simdjson::SUCCESS)
        ApplyRecordFields(&scene.renderSettings, QuorvTypeOf(&scene.renderSettings), settings, sources, source);
    if (root["lightmapSettings"].get(settings) == simdjson::SUCCESS)
        ApplyRecordFields(&scene.lightmapSettings, QuorvTypeOf(&scene.lightmapSettings), settings, sources, source);
}

// The root element is a view into the parser's memory: it is valid only while the parser lives and
// has not parsed another text.
bool Parse(simdjson::dom::parser& parser, std::string_view json, std::string_view source, element& root)
{
    auto error = parser.parse(json.data(), json.size()).get(root);
    if (error != simdjson::SUCCESS)
    {
        Debug::LogError(std::string(source) + ": not valid JSON (" + simdjson::error_message(error) + ")");
        return false;
    }
    return true;
}

}  // namespace

Entity* EntityTreeReader::ReadTemplate(std::string_view json, const std::string& name, std::string_view sourceLabel,
                                       AssetBundle* bundle)
{
    if (Engine::Current() == nullptr)
        return nullptr;
    simdjson::dom::parser parser;
    element root;
    if (!Parse(parser, json, sourceLabel, root))
        return nullptr;
    Build build;
    build.source = sourceLabel;
    build.bundle = bundle;
    // The given name is a fallback: a template "Crate" whose root has no name becomes "Crate",
    // while a root with its own name keeps it. A root explicitly named "Entity" is renamed too.
    Entity* made = ReadTree(root, build);
    if (made != nullptr && made->name() == "Entity" && !name.empty())
        made->SetName(name);
    return made;
}

namespace {

// The whole trees of a scene file, built outside every scene and not yet woken, and its settings read
// into the scene; false on bad text or a tree that cannot be built, with nothing left behind.
bool ReadSceneTrees(std::string_view json, Scene& scene, std::string_view sourceLabel, AssetBundle* bundle, std::vector<Entity*>& built)
{
    simdjson::dom::parser parser;
    element root;
    if (!Parse(parser, json, sourceLabel, root))
        return false;
    simdjson::dom::array roots;
    if (root["roots"].get_array().get(roots) != simdjson::SUCCESS)
    {
        Debug::LogError(std::string(sourceLabel) + ": a scene needs a \"roots\" list");
        return false;
    }
    for (element node : roots)
    {
        Build build;
        build.source = sourceLabel;
        build.bundle = bundle;
        Entity* tree = ReadTree(node, build);
        if (tree == nullptr)
        {
            // One bad root undoes the scene: if the third fails, the first two are destroyed. The
            // list is then cleared, so the caller is not left with dangling pointers.
            for (Entity* done : built)
                Engine::DestroyImmediate(done);
            built.clear();
            return false;
        }
        built.push_back(tree);
    }
    // Read last, so a scene whose trees fail leaves the given scene's settings untouched.
    ReadSceneSettings(root, scene, sourceLabel, bundle);
    return true;
}

}  // namespace

bool EntityTreeReader::ReadSceneInto(std::string_view json, Scene& scene, std::string_view sourceLabel, AssetBundle* bundle)
{
    Engine* engine = Engine::Current();
    if (engine == nullptr)
        return false;
    std::vector<Entity*> built;
    if (!ReadSceneTrees(json, scene, sourceLabel, bundle, built))
        return false;
    // Whole trees join the scene together, then wake in order.
    for (Entity* tree : built)
        engine->AdoptTemplateIntoScene(tree, &scene, false);
    // A second pass, so that code run while the first tree wakes already finds the other roots in
    // the scene.
    for (Entity* tree : built)
        engine->WakeTree(tree);
    return true;
}

// Unknown component types, fields and references are only logged, so the result can be true in
// spite of them; it is false for bad JSON, a missing "roots" list or a tree that had to be
// discarded.
bool EntityTreeReader::CheckScene(std::string_view json, Scene& scene, std::string_view sourceLabel, AssetBundle* bundle)
{
    if (Engine::Current() == nullptr)
        return false;
    std::vector<Entity*> built;
    const bool read = ReadSceneTrees(json, scene, sourceLabel, bundle, built);
    // After a failed read the list is already empty, so nothing is destroyed twice.
    for (Entity* tree : built)
        Engine::DestroyImmediate(tree);
    return read;
}

}  // namespace QuorvEngine
