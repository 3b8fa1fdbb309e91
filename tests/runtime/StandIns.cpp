// Minimal definitions that let the runtime tests link while the renderer and the text
// fields are not yet in the tree. Each block drops out by itself once its real source exists.

#if !__has_include("runtime/Renderer.cpp")
#include "runtime/Renderer.h"

namespace rt {
struct Renderer::Impl {};
Renderer::Renderer(SDL_Renderer*) {}
Renderer::~Renderer() = default;
void Renderer::draw(Stage&) {}
}  // namespace rt
#endif

#if !__has_include("runtime/Text.cpp")
#include "runtime/Text.h"

namespace rt {
struct TextField::Span {};
TextField::TextField() : DisplayObject(DisplayKind::Text) {}
TextField::~TextField() = default;
void TextField::setDefaultFormat(const TextFormat& f) { format_ = f; }
void TextField::setFieldSize(double w, double h) { width_ = w; height_ = h; }
void TextField::setMultiline(bool v) { multiline_ = v; }
void TextField::setWordWrap(bool v) { wordWrap_ = v; }
void TextField::setEditable(bool v) { editable_ = v; }
void TextField::setHtmlText(const std::string&) {}
void TextField::onTextInput(const std::string&) {}
void TextField::onBackspace() {}
void TextField::onFocus(bool) {}
}  // namespace rt
#endif
