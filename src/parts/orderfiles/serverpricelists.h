#pragma once
// The price-list and dealer-stock imports the server reads itself: the window copies
// the file into the server's file store ("tmp/") and asks the server to import it, then
// shows the server's error text; and the Kawasaki retail list, which the server writes
// into the store for the window to download. Upload and call run in a worker thread
// while the progress window stays alive (RunBlockingBackgroundTask); the main window's
// timers are off meanwhile.
//
// Cancelling in the progress window, or Stop while the worker runs, only cancels the
// progress task: "stock.cancel_import" goes out once the worker has returned, so the
// session never carries two calls at once.

#include "controls/zform.h"
#include "parts/orderfiles/pricelistimport.h"

#include <QString>

#include <functional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TZCurrencyEdit;
class TZDirectoryEdit;
class TZFilenameEdit;
class TZRpcClientDBSession;

namespace qiro::parts {

// The name a file is stored under in "tmp/": its base name. A name that would leave the
// folder ("", "." or "..") is refused with an empty result.
QString StoredFileName(const QString &fileName);
// The Nissan dealer-stock file's stored name: the base name with blanks as "_" and
// without double quotes.
QString HalStoredFileName(const QString &fileName);
// The text after the name's last ".", upper-cased, is "ZIP".
bool HasZipExtension(const QString &fileName);

} // namespace qiro::parts

// What the server-side imports share: the cancel of a running import after the worker.
class TServerPriceListForm : public TPriceListImportForm
{
    Q_OBJECT
public:
    TServerPriceListForm(const TPriceListMember &member, QWidget *owner);

    // Stop: while the worker runs only the progress task is cancelled; otherwise the
    // server is asked to stop its import and the window closes as Cancel.
    void Button2Click() override;
    // The close box while the worker runs is a Stop.
    void reject() override;

protected:
    // Runs the work in the worker thread with the main window's timers off; false when
    // the user cancelled. Stop asks the server to stop its import; a cancel in the
    // progress window does so only where the work reached the import (importing): a copy
    // alone leaves nothing running there, and the server's cancel stops whichever import
    // runs at that moment.
    bool runOnServer(const std::function<void()> &work, bool importing = true);
    void cancelImport();
    TZRpcClientDBSession *session() const;
    bool workerRunning() const { return m_worker; }

private:
    bool m_worker = false;
    bool m_cancelAsked = false;
};

class Tkawasaki_conv_Form : public TServerPriceListForm
{
    Q_OBJECT
public:
    explicit Tkawasaki_conv_Form(QWidget *owner = nullptr);

    TZCurrencyEdit *ce_rush_order_multiplayer = nullptr;

    void convert() override;
};

class Tsuzuki_conv_Form : public TServerPriceListForm
{
    Q_OBJECT
public:
    explicit Tsuzuki_conv_Form(QWidget *owner = nullptr);

    QLabel *L_progress = nullptr;

    void convert() override;
    bool copyfile(const QString &localFile, const QString &storedName);
};

class TNissan_hal_Form : public TZForm
{
    Q_OBJECT
public:
    explicit TNissan_hal_Form(QWidget *owner = nullptr);

    TZFilenameEdit *Edit7 = nullptr;
    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;
    QLabel *ZLabel1 = nullptr;

    void Button1Click();
    void convert(const QString &localFile, const QString &serverPath, QString &errors);
    // Not while the server works: the progress window's Cancel stops it.
    void reject() override;

private:
    bool m_running = false;
};

class Tkawasaki_pricelist_Form : public TZForm
{
    Q_OBJECT
public:
    explicit Tkawasaki_pricelist_Form(QWidget *owner = nullptr);

    TZDirectoryEdit *e_outputdir = nullptr;
    TZCurrencyEdit *ne_rate = nullptr;
    QPushButton *Button1 = nullptr;

    void ZFormShowModal();
    void Button1Click();
    void convert(const QString &folder, double rate);
    // Not while the list is being made.
    void reject() override;

private:
    bool m_running = false;
};
