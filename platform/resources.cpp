#include "platform/resources.h"

#include <algorithm>

namespace {

template <typename Resource>
const Resource* FindNamed(std::span<const Resource> resources, std::string_view name) {
  for (const Resource& resource : resources) {
    if (SameResourceName(resource.name, name)) return &resource;
  }
  return nullptr;
}

char LowerAscii(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

bool SameResourceName(std::string_view a, std::string_view b) {
  // std::equal with the lengths checked first: the C++ library of the
  // WebAssembly build has no std::ranges::equal.
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return LowerAscii(x) == LowerAscii(y); });
}

const DialogTemplate* FindDialogTemplate(const ProgramResources& resources, std::string_view name) {
  return FindNamed(resources.dialogs, name);
}

const IconGroup* FindIconGroup(const ProgramResources& resources, std::string_view name) {
  return FindNamed(resources.iconGroups, name);
}

const AcceleratorTable* FindAcceleratorTable(const ProgramResources& resources, std::string_view name) {
  return FindNamed(resources.acceleratorTables, name);
}

const Accelerator* FindAccelerator(const AcceleratorTable& table, int command) {
  // A loop, not std::ranges::find, which the WebAssembly build's C++ library
  // lacks.
  for (const Accelerator& accelerator : table.entries) {
    if (accelerator.command == command) return &accelerator;
  }
  return nullptr;
}

const ControlAccessibility* FindControlAccessibility(const ProgramResources& resources, int id) {
  for (const ControlAccessibility& control : resources.accessibility) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

bool LoopTakesKey(const ProgramResources& resources, int id, std::uint16_t key) {
  for (const LoopKey& taken : resources.loopKeys) {
    if (taken.control == id && taken.key == key) return true;
  }
  return false;
}
