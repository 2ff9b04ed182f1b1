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

std::string_view TranslateText(const LanguageTexts* language, std::string_view context, std::string_view english) {
  if (language == nullptr) return english;
  for (const TranslatedText& text : language->texts) {
    if (text.english == english && text.context == context) return text.translation;
  }
  return english;
}

std::string FillText(std::string_view text, std::span<const std::string_view> values) {
  std::string filled;
  filled.reserve(text.size());
  std::size_t next = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 1 < text.size() && text[i + 1] == 's' && next < values.size()) {
      filled += values[next++];
      ++i;
    } else {
      filled += text[i];
    }
  }
  return filled;
}
