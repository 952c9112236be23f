/*
 * Groups instance copies by mesh, sub-mesh, material and layer in a pool of slots reused from one
 * clear to the next. Add finds or opens a slot, Collect turns filled slots into draw items, and
 * Count sums their copies. Only the first `used` entries are live; any beyond are emptied
 * leftovers.
 */
#include "engine/render/InstanceBatches.h"

namespace Engine {

std::vector<InstanceBatches::Batch> InstanceBatches::batches;
std::size_t InstanceBatches::used = 0;

void InstanceBatches::Clear() {
  for (Batch& batch : batches) {
    // Clearing the inner vector keeps its capacity, which erasing the whole batch would free;
    // resetting the pointers ends the batch's share in the mesh and material.
    batch.instances.clear();
    batch.mesh.reset();
    batch.material.reset();
  }
  used = 0;
}

void InstanceBatches::Add(const std::shared_ptr<Mesh>& mesh, int subMesh, const std::shared_ptr<Material>& material,
                          int layer, const InstanceData& instance) {
  if (!mesh || !material) return;
  // Few batches live at once (a handful of models and particle kinds): a scan beats a map.
  for (std::size_t i = 0; i < used; ++i) {
    Batch& batch = batches[i];
    if (batch.mesh == mesh && batch.subMesh == subMesh && batch.material == material && batch.layer == layer) {
      batch.instances.push_back(instance);
      return;
    }
  }
  // Grows only when no leftover slot remains: with 3 slots and used at 2, the third is refilled.
  if (used == batches.size()) batches.emplace_back();
  Batch& batch = batches[used++];
  batch.mesh = mesh;
  batch.subMesh = subMesh;
  batch.material = material;
  batch.layer = layer;
  batch.instances.push_back(instance);
}

void InstanceBatches::Collect(unsigned cullingMask, std::vector<DrawItem>& items) {
  for (std::size_t i = 0; i < used; ++i) {
    const Batch& batch = batches[i];
    if ((cullingMask & (1u << batch.layer)) == 0 || batch.instances.empty()) continue;
    DrawItem item;
    item.mesh = batch.mesh.get();
    item.subMesh = batch.subMesh;
    item.material = batch.material.get();
    item.instances = batch.instances;
    items.push_back(item);
  }
}

int InstanceBatches::Count() {
  int count = 0;
  for (std::size_t i = 0; i < used; ++i) count += static_cast<int>(batches[i].instances.size());
  return count;
}

}  // namespace Engine
