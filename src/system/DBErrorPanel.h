#pragma once
// The store's error screen: an opaque pale panel drawn in code over the whole visible
// display, with the message and, when the failure can be mended by the player, one
// button. It takes every tap on the area it covers and is raised to the top of its
// parent every frame, so nothing of the game can be touched or cover it. It stays
// until the app ends; a later message replaces the earlier one. Frames stop while the
// app is suspended, and so does the raise.

#include <functional>
#include <memory>
#include <string>

#include "runtime/Display.h"
#include "runtime/Handle.h"
#include "runtime/Text.h"
#include "system/OneSQL.h"

class DBErrorPanel : public DBErrorScreen {
public:
    // `parent` is where the panel goes when it first shows (null: the runtime's stage);
    // `area` the visible display at that moment, in the parent's coordinates (null: the
    // stage's visible area).
    explicit DBErrorPanel(std::weak_ptr<rt::Container> parent = {}, std::function<rt::Rect()> area = {});
    ~DBErrorPanel() override;

    void show(const std::string& html, const std::string& button, std::function<void()> action) override;

    [[nodiscard]] const std::shared_ptr<rt::Container>& clip() const { return clip_; }
    [[nodiscard]] const rt::TextFieldPtr& message() const { return message_; }
    [[nodiscard]] const std::shared_ptr<rt::Container>& button() const { return button_; }
    void play_loop();

private:
    void build();
    void tapButton();

    std::weak_ptr<rt::Container> parent_;
    std::function<rt::Rect()> area_;
    std::shared_ptr<rt::Container> clip_;
    std::shared_ptr<rt::Shape> background_;
    rt::TextFieldPtr message_;
    std::shared_ptr<rt::Container> button_;
    std::shared_ptr<rt::Shape> buttonBack_;
    rt::TextFieldPtr buttonText_;
    std::function<void()> errLastFunc_;
    rt::Handle buttonTap_, swallow_, frame_;
};
