/*
 * Replaces a mesh's vertex colours with one colour repeated vertexCount() times.
 */
#include "game/shell/Extension.h"

#include <vector>

namespace game {

void Extension::ChangeVertexColor(eng::Mesh& mesh, eng::Color color) {
    mesh.SetColors(std::vector<eng::Color>(mesh.vertexCount(), color));
}

}  // namespace game
