#pragma once
// The save-transfer popup: the one way to send this device's save to another device or
// to import one (the store's transfer operations do the work). A single instance is
// made on first use; each show lays its panel clip over the scene as the topmost child
// of Main and shows one of five panels: start, send, key (while a sent save is
// outstanding), receive, and restart (after an import, until the app starts again).
//
// The scene switcher shows it after every scene change while a transfer is pending and
// closes it otherwise; the side menu opens it on the start panel. The popup sets only
// the key and id texts, which panels and marks are visible, and where panels sit; the
// texts, marks and layout inside a panel are the clip's.

#include <memory>
#include <string>

#include "corvex/core/BaseClipClass.h"
#include "corvex/core/IFDisposable.h"
#include "runtime/MovieClip.h"
#include "runtime/Text.h"
#include "system/StoreValue.h"

class Main;

class DataIkouPop : public BaseClipClass, public IFDisposable {
public:
    static void show();
    static void close();
    // The instance, once a show made it; null before and after dispose.
    [[nodiscard]] static DataIkouPop* instance();
    // Whether the transfer can run here at all: a server host and a save store.
    [[nodiscard]] static bool transferAvailable();

    // Forgets the single instance.
    void dispose() override;

    // The result of a send: the flag 1 or 0, the key and the id.
    void send_res(int ok_flg, const std::string& savekey, const std::string& rand_id);

    [[nodiscard]] bool showFlg() const { return showFlg_; }
    [[nodiscard]] bool busy() const { return busy_; }
    [[nodiscard]] const rt::ClipPtr& popMc() const { return popMc_; }

    DataIkouPop();
    ~DataIkouPop() override;

private:
    void showPop();
    void closePop();
    void addTaps();
    void hidePanels();
    void centre(rt::DisplayObject& panel) const;
    void showSendPanel();
    void showKeyPanel(const std::string& savekey, const std::string& rand_id);

    void onOkuru();
    void onTorikomu();
    void onSend();
    void onCancel();
    void onCopy(const std::string& key, const rt::ClipPtr& notice);
    void onPaste(const rt::TextFieldPtr& entry);
    void onJusin();

    [[nodiscard]] std::string stored(const std::string& key) const;
    void store(const std::string& key, const StoreValue& value);

    Main* main = nullptr;
    rt::ClipPtr popMc_;
    bool showFlg_ = false;
    // A send, cancel or import is under way; taps on the three are ignored until its result,
    // also when a scene change has shown the panel afresh.
    bool busy_ = false;
    // Results of the store arrive later; they find this token gone once the popup is.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);

    rt::ClipPtr tushinchu_, top_in_, sousin_in_, sousin2_in_, jusin_in_, jusin2_in_;
    rt::ClipPtr send_ok_mc_, input_mc_;
    rt::TextFieldPtr keyText_, idText_, keyEntry_, idEntry_;
};
