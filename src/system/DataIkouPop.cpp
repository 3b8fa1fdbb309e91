/*
 * Drives the popup from the store's state: showPop picks the panel from torikomiSaikidou and the
 * stored dataikou flag, and the button handlers move between panels or start a send, cancel or
 * import. These three share busy_, set before the store is called and cleared in its result
 * callback, which then shows the next panel or a failure mark. The constructor checks every clip
 * part that the handlers use by name, and if one is absent drops popMc_, which turns showPop into
 * a no-op. Taps are registered when the clip goes on display and removed when it is closed.
 */
#include "system/DataIkouPop.h"

#include <cmath>
#include <utility>
#include <vector>

#include "Main.h"
#include "corvex/utility/Str.h"
#include "runtime/Library.h"
#include "runtime/Runtime.h"
#include "system/BaseSharedObject.h"
#include "system/MyClickManager.h"
#include "system/Utils/SysUtil.h"

namespace {

std::shared_ptr<DataIkouPop>& single() {
    static std::shared_ptr<DataIkouPop> p;
    return p;
}

// Looks up a typed child and clears `complete` when it is not there. The flag is never set back to
// true, so one variable sums up a whole run of lookups, and a null parent counts as a failed
// lookup, so nested parts can be fetched without checks between them.
template <typename T>
std::shared_ptr<T> part(const rt::ClipPtr& parent, const char* name, bool& complete) {
    auto c = parent ? parent->child<T>(name) : nullptr;
    if (!c) complete = false;
    return c;
}

// Characters, not bytes: a key typed with a wide character is still one character long.
std::size_t characters(const std::string& utf8) {
    std::size_t n = 0;
    // Continuation bytes in UTF-8 have the form 10xxxxxx and are not counted: the three bytes E3
    // 81 82 add 1, not 3.
    for (const unsigned char c : utf8) n += (c & 0xC0) != 0x80 ? 1 : 0;
    return n;
}

}  // namespace

// ---------------------------------------------------------------- the instance

void DataIkouPop::show() {
    if (!single()) single() = std::make_shared<DataIkouPop>();
    single()->showPop();
}

void DataIkouPop::close() {
    // Does not create the instance, so closing before any show costs nothing.
    if (single() && single()->showFlg_) single()->closePop();
}

DataIkouPop* DataIkouPop::instance() { return single().get(); }

bool DataIkouPop::transferAvailable() {
    const Main* m = Main::getInstance();
    return m != nullptr && !m->domain.empty() && m->so != nullptr;
}

void DataIkouPop::dispose() {
    if (showFlg_) closePop();
    // Dropping the shared pointer may destroy this object, so it has to remain the last step.
    if (single().get() == this) single().reset();
}

DataIkouPop::DataIkouPop() : BaseClipClass("DataIkouPop"), main(Main::getInstance()) {
    if (rt::hasRuntime()) popMc_ = rt::runtime().library().createClip("DataIkouPopMc");
    bool complete = popMc_ != nullptr;
    tushinchu_ = part<rt::MovieClip>(popMc_, "tushinchu", complete);
    top_in_ = part<rt::MovieClip>(popMc_, "top_in", complete);
    sousin_in_ = part<rt::MovieClip>(popMc_, "sousin_in", complete);
    sousin2_in_ = part<rt::MovieClip>(popMc_, "sousin2_in", complete);
    jusin_in_ = part<rt::MovieClip>(popMc_, "jusin_in", complete);
    jusin2_in_ = part<rt::MovieClip>(popMc_, "jusin2_in", complete);
    send_ok_mc_ = part<rt::MovieClip>(sousin2_in_, "send_ok_mc", complete);
    input_mc_ = part<rt::MovieClip>(jusin_in_, "input_mc", complete);
    keyText_ = part<rt::TextField>(send_ok_mc_, "savekey_txt", complete);
    idText_ = part<rt::TextField>(send_ok_mc_, "rand_id_txt", complete);
    keyEntry_ = part<rt::TextField>(input_mc_, "savekey_txt", complete);
    idEntry_ = part<rt::TextField>(input_mc_, "rand_id_txt", complete);
    // The buttons and marks the popup reaches by name.
    const std::pair<const rt::ClipPtr*, std::vector<const char*>> named[] = {
        {&top_in_, {"closeBtn", "okuruBtn", "torikomuBtn"}},
        {&sousin_in_, {"closeBtn", "sendBtn", "ng_mc"}},
        {&sousin2_in_, {"canBtn", "ng_mc", "contactButton"}},
        {&send_ok_mc_, {"copyBtn", "copyBtn2", "copyMC", "copyMC2"}},
        {&jusin_in_, {"closeBtn", "jusinBtn", "ng_mc", "ng_mc2", "ng_mc3"}},
        {&input_mc_, {"haritukeBtn", "haritukeBtn2"}},
    };
    // Later code calls methods on these children without a null test, so each name must be found
    // here.
    for (const auto& [panel, names] : named)
        for (const char* n : names)
            if (!*panel || !(*panel)->childByName(n)) complete = false;
    if (!complete || main == nullptr) {
        logError("DataIkouPop() @ 引き継ぎ画面の部品がそろっていません。");
        // With popMc_ null, showPop returns before it registers taps or touches a panel, so part
        // pointers that may be null are never used.
        popMc_.reset();
        return;
    }
    if (auto fonts = popMc_->childByName("embeddedFonts")) fonts->setVisible(false);
    // Room for blanks around a pasted key; the length check comes after trimming.
    for (const auto& entry : {keyEntry_, idEntry_}) {
        entry->setEditable(true);
        entry->setMaxChars(16);
    }
    // Placed once by its own origin, without the half-size offset that centre applies to the
    // panels.
    tushinchu_->setPosition(main->displayWidth / 2.0, main->displayHeight / 2.0);
}

DataIkouPop::~DataIkouPop() = default;

// ---------------------------------------------------------------- show and close

void DataIkouPop::showPop() {
    if (!popMc_ || !main->so) return;
    // A clip already on display still has its taps, so it is only taken off and added again, which
    // raises it to the top. Registering the taps here as well would make one tap act twice.
    if (popMc_->parent() != nullptr)
        popMc_->removeFromParent();
    else
        addTaps();
    showFlg_ = true;
    main->addChild(popMc_);

    if (main->so->torikomiSaikidou) return;  // the restart panel stays as it was
    hidePanels();
    // A value of 1 means a send succeeded and has not been cancelled since; the player then gets
    // the stored key and id back instead of the start panel.
    if (main->so->data.get("dataikou").asInt() == 1) {
        showKeyPanel(stored("savekey"), stored("rand_id"));
        sousin2_in_->childByName("canBtn")->setVisible(true);
        return;
    }
    centre(*top_in_);
    top_in_->setVisible(true);
}

void DataIkouPop::closePop() {
    if (popMc_) popMc_->removeFromParent();
    showFlg_ = false;
    // Counterpart of addTaps, which showPop runs again the next time the clip has no parent.
    if (main != nullptr && main->myClickManager) main->myClickManager->removeEventListenerAll(popMc_.get());
}

void DataIkouPop::addTaps() {
    MyClickManager* taps = main->myClickManager.get();
    if (taps == nullptr) return;
    // Covers the buttons whose handlers take no arguments; those that need a key, a notice or an
    // entry field are registered one by one below.
    const auto on = [this, taps](const rt::ClipPtr& panel, const char* button, void (DataIkouPop::*fn)()) {
        taps->addEventListener(panel->childByName(button), [this, fn](rt::PointerEvent&) { (this->*fn)(); });
    };
    on(top_in_, "closeBtn", &DataIkouPop::closePop);
    on(top_in_, "okuruBtn", &DataIkouPop::onOkuru);
    on(top_in_, "torikomuBtn", &DataIkouPop::onTorikomu);
    on(sousin_in_, "closeBtn", &DataIkouPop::closePop);
    on(sousin_in_, "sendBtn", &DataIkouPop::onSend);
    on(sousin2_in_, "canBtn", &DataIkouPop::onCancel);
    taps->addEventListener(send_ok_mc_->childByName("copyBtn"), [this](rt::PointerEvent&) {
        onCopy("savekey", send_ok_mc_->child<rt::MovieClip>("copyMC"));
    });
    taps->addEventListener(send_ok_mc_->childByName("copyBtn2"), [this](rt::PointerEvent&) {
        onCopy("rand_id", send_ok_mc_->child<rt::MovieClip>("copyMC2"));
    });
    taps->addEventListener(sousin2_in_->childByName("contactButton"),
                           [](rt::PointerEvent&) { SysUtil::openContact(); });
    on(jusin_in_, "closeBtn", &DataIkouPop::closePop);
    on(jusin_in_, "jusinBtn", &DataIkouPop::onJusin);
    taps->addEventListener(input_mc_->childByName("haritukeBtn"), [this](rt::PointerEvent&) { onPaste(keyEntry_); });
    taps->addEventListener(input_mc_->childByName("haritukeBtn2"), [this](rt::PointerEvent&) { onPaste(idEntry_); });
}

void DataIkouPop::hidePanels() {
    for (const auto& p : {top_in_, sousin_in_, sousin2_in_, jusin_in_, jusin2_in_, tushinchu_}) p->setVisible(false);
}

void DataIkouPop::centre(rt::DisplayObject& panel) const {
    // Truncated so that panels sit on whole coordinates: a display width of 640 and a panel width
    // of 501 give 320 - 250.5 = 69.5, so x is 69.
    panel.setPosition(std::trunc(main->displayWidth / 2.0 - panel.width() / 2.0),
                      std::trunc(main->displayHeight / 2.0 - panel.height() / 2.0));
}

void DataIkouPop::showSendPanel() {
    centre(*sousin_in_);
    sousin_in_->setVisible(true);
    sousin_in_->childByName("sendBtn")->setVisible(true);
    sousin_in_->childByName("ng_mc")->setVisible(false);
}

void DataIkouPop::showKeyPanel(const std::string& savekey, const std::string& rand_id) {
    centre(*sousin2_in_);
    sousin2_in_->setVisible(true);
    keyText_->setText(savekey);
    idText_->setText(rand_id);
    sousin2_in_->childByName("ng_mc")->setVisible(false);
}

// ---------------------------------------------------------------- buttons

void DataIkouPop::onOkuru() {
    // Every change of panel hides all of them first, because the show functions only switch their
    // own panel on.
    hidePanels();
    showSendPanel();
}

void DataIkouPop::onTorikomu() {
    hidePanels();
    centre(*jusin_in_);
    jusin_in_->setVisible(true);
    for (const char* mark : {"ng_mc", "ng_mc2", "ng_mc3"}) jusin_in_->childByName(mark)->setVisible(false);
    keyEntry_->setText("");
    idEntry_->setText("");
}

void DataIkouPop::onSend() {
    if (busy_) return;
    busy_ = true;
    tushinchu_->setVisible(true);
    sousin_in_->childByName("ng_mc")->setVisible(false);
    logInfo("データ送信します");
    // The old transfer state is cleared and flushed before the request goes out, so after a failed
    // send dataikou stays 0 and the next show opens the start panel.
    store("dataikou", 0);
    store("savekey", "");
    store("rand_id", "");
    main->so->flush();
    std::weak_ptr<bool> alive = alive_;
    main->so->sendSaveData([this, alive](int ok_flg, const std::string& savekey, const std::string& rand_id) {
        // The token must be tested before any member is touched, since `this` may already be
        // destroyed when the answer comes.
        if (!alive.expired()) send_res(ok_flg, savekey, rand_id);
    });
}

void DataIkouPop::send_res(int ok_flg, const std::string& savekey, const std::string& rand_id) {
    busy_ = false;
    logInfo("send_res() @ ok_flg: " + std::to_string(ok_flg));
    if (ok_flg == 1) {
        hidePanels();
        showKeyPanel(savekey, rand_id);
        // Only the flag is written here; onCopy and a later showPop read the key and id from the
        // store, not from the two text fields.
        store("dataikou", 1);
        main->so->flush();
        return;
    }
    // On success hidePanels has already hidden the progress clip along with the panels; on failure
    // the send panel stays up, so only the clip is hidden.
    tushinchu_->setVisible(false);
    sousin_in_->childByName("ng_mc")->setVisible(true);
}

void DataIkouPop::onCancel() {
    if (busy_) return;
    busy_ = true;
    tushinchu_->setVisible(true);
    std::weak_ptr<bool> alive = alive_;
    main->so->sendSaveCan(stored("savekey"), stored("rand_id"), [this, alive](int ok_flg) {
        if (alive.expired()) return;
        busy_ = false;
        // A failed cancel leaves dataikou, the key and the id as they were, so the player can try
        // again with the same values.
        if (ok_flg != 1) {
            tushinchu_->setVisible(false);
            sousin2_in_->childByName("ng_mc")->setVisible(true);
            return;
        }
        logInfo("データ送信キャンセル");
        store("dataikou", 0);
        store("savekey", "");
        main->so->flush();
        hidePanels();
        showSendPanel();
    });
}

void DataIkouPop::onCopy(const std::string& key, const rt::ClipPtr& notice) {
    // Copies the stored value rather than the text on display.
    rt::runtime().host().setClipboard(stored(key));
    notice->gotoAndPlay(2);
}

void DataIkouPop::onPaste(const rt::TextFieldPtr& entry) { entry->setText(rt::runtime().host().clipboard()); }

void DataIkouPop::onJusin() {
    if (busy_) return;
    auto keyMark = jusin_in_->childByName("ng_mc2");
    auto idMark = jusin_in_->childByName("ng_mc3");
    keyMark->setVisible(false);
    idMark->setVisible(false);
    // The first pass catches untouched fields. An entry of blanks alone gets past it, is trimmed
    // to nothing and fails the length check below with 0 characters.
    if (keyEntry_->text().empty()) keyMark->setVisible(true);
    if (idEntry_->text().empty()) idMark->setVisible(true);
    if (keyMark->visible() || idMark->visible()) return;

    // Trimming comes before counting: a pasted key of 8 characters with a blank at each end is 10
    // long, fits the 16 allowed and still passes as 8.
    const std::string key = Str::trim(keyEntry_->text());
    const std::string id = Str::trim(idEntry_->text());
    if (characters(key) != 8) keyMark->setVisible(true);
    if (characters(id) != 4) idMark->setVisible(true);
    if (keyMark->visible() || idMark->visible()) return;

    jusin_in_->childByName("ng_mc")->setVisible(false);
    tushinchu_->setVisible(true);
    // Set only after both entries pass, so a rejected entry does not block the next tap.
    busy_ = true;
    std::weak_ptr<bool> alive = alive_;
    main->so->getSaveData(key, id, [this, alive](int ok_flg) {
        if (alive.expired()) return;
        busy_ = false;
        tushinchu_->setVisible(false);
        if (ok_flg != 1) {
            jusin_in_->childByName("ng_mc")->setVisible(true);
            return;
        }
        // From here torikomiSaikidou decides what a later show does: while it is set, showPop
        // leaves the visible panel alone.
        hidePanels();
        centre(*jusin2_in_);
        jusin2_in_->setVisible(true);
    });
}

// ---------------------------------------------------------------- the store

std::string DataIkouPop::stored(const std::string& key) const { return main->so->data.get(key).asText(); }

// Does not flush; the callers write a group of values and then flush once.
void DataIkouPop::store(const std::string& key, const StoreValue& value) { main->so->data.set(key, value); }
