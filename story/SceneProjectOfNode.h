#pragma once

namespace DataEditor::Graph {
class EditableDataObjectGraphed;
}
namespace PlotloomData {
class SceneProject;
}

namespace PlotloomData::GraphObjects {

// The scene project above a story-graph node: its owning project when that is a scene project, else
// its graph's parent when that is one; none otherwise.
SceneProject* SceneProjectOfNode(const DataEditor::Graph::EditableDataObjectGraphed& node);

}  // namespace PlotloomData::GraphObjects
