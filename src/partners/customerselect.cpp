/*
 * Lets the user choose a partner for an edit field and loads the chosen one into the caller's
 * controls. The choosing functions pack their arguments into TCustomerChooseOptions and pass them
 * to OpenCustomerChooser, which checks the rights, presets and runs the search, and shows the
 * window or takes a single hit. The id it returns is then, depending on the entry point, validated
 * on the server, displayed and checked, and written to the caller's CusId last. An id of 0 means
 * no partner throughout; a separate flag tells a refusal from a cancelled choice. Event filters
 * keep letters typed during the opening from getting lost.
 */
#include "partners/customerselect.h"

#include "base/format.h"
#include "base/jsondoc.h"
#include "base/langtext.h"
#include "controls/controlhelpers.h"
#include "controls/zcomboedit.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "partners/customerform.h"
#include "partners/partnerchecks.h"
#include "rpc/dataset.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/customerpdp.h"
#include "shell/datamod.h"
#include "shell/moduleopeners.h"
#include "shell/shareddatamod.h"
#include "shell/texteditordialog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFocusEvent>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPalette>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScopeGuard>
#include <QSignalBlocker>
#include <QWindow>

#include <optional>

namespace {

// Without a data module the separator is empty: JoinCusCodeName then leaves the code out and
// SplitCusCodeName returns the text uncut.
QString csCodeChar()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->GetSysParamStr(QStringLiteral("cus_code_char")) : QString();
}

// Without a data module the locality is empty, which matches neither CZ nor SK, so the address
// takes the general layout.
QString csLocality()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    return dm ? dm->LocalityVersion() : QString();
}

// The whole text has to be a decimal number that fits 64 bits: "4711" passes, while "47a", an
// empty text and a number of thirty digits do not.
bool csIsInteger(const QString &text)
{
    bool ok = false;
    text.toLongLong(&ok);
    return ok;
}

} // namespace

// Builds the part that stands before the name in the partner's edit. With the separator "-", the
// title "Dr." and the code "123" the result is "123-Dr. ", and the loader appends the name to it.
// The blank at the end belongs to the result; without a title there is none.
QString JoinCusCodeName(const QString &Text, const QString &Code)
{
    const QString separator = csCodeChar();
    QString out;
    // The code is written only together with its separator, because SplitCusCodeName could not
    // tell it from the name otherwise.
    if (!separator.isEmpty() && !Code.isEmpty())
        out = Code + separator;
    if (!Text.trimmed().isEmpty())
        out += Text.trimmed() + QLatin1Char(' ');
    return out;
}

// Takes the code off again: with the separator "-", "123-Dr. Nagy" becomes "Dr. Nagy". Only the
// first separator counts, so a later one stays in the name. With KeepBlanks the blanks at both
// ends survive; the callers here ask for that when the fast search is on.
QString SplitCusCodeName(const QString &Text, bool KeepBlanks)
{
    const QString separator = csCodeChar();
    const qsizetype at = separator.isEmpty() ? -1 : Text.indexOf(separator);
    const QString part = at < 0 ? Text : Text.mid(at + separator.size());
    return KeepBlanks ? part : part.trimmed();
}

// "2000", "Szentendre" and "Pest" give "2000 Szentendre Pest". An empty county adds nothing, which
// is how the CZ and SK layout calls it. Trimming removes the joining blank when the postcode or
// the city is missing.
QString CusPostCodeCityLine(const QString &PostCode, const QString &City, const QString &County)
{
    QString line = (PostCode + QLatin1Char(' ') + City).trimmed();
    // A capital is its own county ("1117 Budapest", not "1117 Budapest Budapest").
    const QString county = County.trimmed();
    if (!county.isEmpty() && county.compare(City.trimmed(), Qt::CaseInsensitive) != 0)
        line += QLatin1Char(' ') + county;
    return line;
}

// Joins the parts with carriage returns, so a caller that shows the text has to turn them into its
// own line ends. For CZ and SK the street comes first, on one line with the postcode and city, and
// the company and tax numbers end the text. Elsewhere the postcode line comes first, the street
// follows on the next line, and those two numbers are left out.
QString CusAddressText(const QString &Locality, const QString &PostCode, const QString &Address,
                       const QString &City, const QString &Phones, const QString &CompanyRegNo,
                       const QString &Email, const QString &County, const QString &TaxNumber)
{
    const QChar cr(u'\r');
    const bool czsk = Locality == QLatin1String("CZ") || Locality == QLatin1String("SK");
    QString text;
    if (czsk)
        text = Address + QStringLiteral(", ") + CusPostCodeCityLine(PostCode, City);
    else
        text = CusPostCodeCityLine(PostCode, City, County) + cr + Address;
    // The caller has already joined the numbers, so a partner without any arrives as a blank or a
    // lone ";". Both count as no phones, or the text would show an empty "T: " line.
    const QString phones = Phones.trimmed();
    if (!phones.isEmpty() && phones != QLatin1String(";"))
        text += cr + QStringLiteral("T: ") + Phones;
    if (!Email.trimmed().isEmpty())
        text += QStringLiteral(" E: ") + Email;
    if (czsk) {
        if (!CompanyRegNo.isEmpty())
            text += cr + QStringLiteral("IČ: ") + CompanyRegNo;
        if (!TaxNumber.isEmpty())
            text += QStringLiteral(", DIČ: ") + TaxNumber;
    }
    // Without a postcode, city and county the general layout starts with a carriage return;
    // trimming takes it off, so the street becomes the first line.
    return text.trimmed();
}

// Compares the class as text, so only exactly "1" and "2" get a colour of their own. Everything
// else, an empty value included, gets the application's normal text colour, which is also how a
// button is set back.
QColor VipColor(const QString &Vip)
{
    if (Vip == QLatin1String("2"))
        return QColor(Qt::red);
    if (Vip == QLatin1String("1"))
        return QColor(Qt::magenta);
    return QApplication::palette().color(QPalette::WindowText);
}

void SetVipButtonColor(QAbstractButton *Button, const QString &Vip)
{
    if (!Button)
        return;
    // Works on a copy of the button's palette, so its other colours are kept. Both text roles are
    // set because push buttons draw their caption with ButtonText and check boxes with WindowText.
    QPalette palette = Button->palette();
    palette.setColor(QPalette::ButtonText, VipColor(Vip));
    palette.setColor(QPalette::WindowText, VipColor(Vip));
    Button->setPalette(palette);
}

// Either control may be null: without a memo the button still gets its colour. The parameter
// without a name receives the person number from the loader and is not shown.
void ShowCusAddressText(QPlainTextEdit *Memo, QAbstractButton *AlertButton, const QString &PostCode,
                        const QString &Address, const QString &City, const QString &Phones,
                        const QString &CompanyRegNo, const QString &, const QString &Email, const QString &Vip,
                        const QString &County, const QString &TaxNumber)
{
    if (Memo) {
        // Each line of the text stands on its own line of the memo.
        QString text = CusAddressText(csLocality(), PostCode, Address, City, Phones, CompanyRegNo, Email, County,
                                      TaxNumber);
        text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        Memo->setPlainText(text);
    }
    SetVipButtonColor(AlertButton, Vip);
}

// Empties the typed text together with the stored id, so that the edit cannot show one partner and
// hold another. Each control may be null.
void ClearCustomerControls(TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo, QAbstractButton *AlertButton)
{
    if (Edit) {
        Edit->setText(QString());
        Edit->SetCustomValue(0);
    }
    if (InfoMemo)
        InfoMemo->clear();
    // "0" is neither of the two coloured classes, so the button returns to the normal text colour.
    SetVipButtonColor(AlertButton, QStringLiteral("0"));
}

namespace {

// Watches a partner field and starts the choice when the user leaves it with text typed but no
// partner chosen. It is a child of the edit and goes away with it. The cancel widget is only
// compared by address and never used, so a null pointer is allowed there.
class TCustomerLeaveChooser : public QObject
{
public:
    TCustomerLeaveChooser(QLineEdit *edit, const QWidget *cancel, std::function<bool()> chosen,
                          std::function<void()> choose)
        : QObject(edit), m_edit(edit), m_cancel(cancel), m_chosen(std::move(chosen)),
          m_choose(std::move(choose))
    {}

protected:
    // Only observes: the event goes on to the edit in every case. At FocusOut the application's
    // focus widget is already the new one, which is how a move to the cancel button is recognised
    // and starts nothing. The choice is queued because it may open a window, which must not happen
    // in the middle of a focus change. A queued call is dropped if the edit, and this object with
    // it, is destroyed first.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // Another window taking the activation leaves the focus in the field: nothing was left.
        if (watched == m_edit && event->type() == QEvent::FocusOut &&
            static_cast<QFocusEvent *>(event)->reason() != Qt::ActiveWindowFocusReason && !m_chosen() &&
            !m_edit->text().trimmed().isEmpty() && QApplication::focusWidget() != m_cancel)
            QMetaObject::invokeMethod(this, m_choose, Qt::QueuedConnection);
        return QObject::eventFilter(watched, event);
    }

private:
    QLineEdit *m_edit;
    const QWidget *m_cancel;
    std::function<bool()> m_chosen;
    std::function<void()> m_choose;
};

} // namespace

// Edit must not be null. Each call installs a further filter, so a second call for the same edit
// would start the choice twice when the field is left.
void ChooseCustomerOnLeave(QLineEdit *Edit, const QWidget *Cancel, std::function<bool()> Chosen,
                           std::function<void()> Choose)
{
    Edit->installEventFilter(new TCustomerLeaveChooser(Edit, Cancel, std::move(Chosen), std::move(Choose)));
}

// For a choice that is given up altogether: the id, the typed text and the address all go.
void ClearCustomerSelection(int &CusId, TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo,
                            QAbstractButton *AlertButton)
{
    CusId = 0;
    ClearCustomerControls(Edit, InfoMemo, AlertButton);
}

// Differs from ClearCustomerSelection in keeping the text of the edit, so the user can go on
// typing from it while the id and address of the former partner no longer count.
void ForgetChosenCustomer(int &CusId, TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo,
                          QAbstractButton *AlertButton)
{
    CusId = 0;
    if (Edit)
        Edit->SetCustomValue(0);
    if (InfoMemo)
        InfoMemo->clear();
    SetVipButtonColor(AlertButton, QStringLiteral("0"));
}

// Looks the partner up by the first key that is set: VersionId, then CusId, then CusGuid. The
// three references are outputs too: after a query they hold the values of the row, or 0 and empty
// texts when there is none, so a lookup by guid also yields the id. Without a data module nothing
// is changed. The phone edits and AddressRec are written only when a row was found.
void LoadCustomerIntoControls(int &CusId, QString &CusGuid, QString &TaxNumber, int VersionId,
                              TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo, QAbstractButton *AlertButton,
                              QLineEdit *PhoneEdit, QLineEdit *MobileEdit, bool MuteChange,
                              Tadress_rec *AddressRec)
{
    // Lives until the function ends, so the signals are blocked on every way out, including the
    // ones that clear the edit. Only the partner's edit is muted; the phone edits still signal
    // their changes.
    std::optional<QSignalBlocker> mute;
    if (MuteChange && Edit)
        mute.emplace(Edit);
    if (CusId == 0 && VersionId == 0 && CusGuid.isEmpty()) {
        ClearCustomerControls(Edit, InfoMemo, AlertButton);
        return;
    }
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    // The aggregate min() returns a row even when no country matches, so nvl can put the
    // installation's locality in its place. A plain iso_code would leave the subquery without rows
    // and the result null.
    const QString country = QStringLiteral(
        "(select nvl(min(iso_code), system_str_value('locality_version')) from country_code where country_code_id = "
        "%1) as country_code");
    // A stored version supplies name, address and tax number from the history row under the same
    // column names as the current partner, so the reading code below serves both queries. Phones,
    // e-mail, code and VIP class still come from the customer row and are today's values even for
    // an old version. The parameter is called cusid but carries the version's id here.
    if (VersionId != 0) {
        q.SetSql({QStringLiteral("select cus.cus_id, cus.cus_guid, hst.cus_h_cessnum as cus_cessnum, cus.cus_code,"),
                  QStringLiteral("       hst.cus_h_name as cus_name, hst.cus_h_city as cus_city,"),
                  QStringLiteral("       paramsname('county',Null,hst.county_id) as county,"),
                  QStringLiteral("       ") + country.arg(QStringLiteral("hst.country_code_id")) + QLatin1Char(','),
                  QStringLiteral("       hst.cus_h_postcode as cus_postcode, hst.cus_h_address as cus_address,"),
                  QStringLiteral("       cus.cus_tel, cus.cus_mobil, cus.cus_fax, hst.ksh_ico, cus.person_number, cus.vip,"),
                  QStringLiteral("       cus.main_email, paramsname('CUS_TITLE', NULL, hst.cus_title_id) as title,"),
                  QStringLiteral("       paramsname('CUS_TITLE', NULL, hst.cus_suffix_id) as suffix"),
                  QStringLiteral("  from customer cus, cus_history hst"),
                  QStringLiteral(" where cus.cus_id = hst.cus_id and hst.cus_version_id = :cusid")});
        q.ParamByName(QStringLiteral("cusid"))->value = VersionId;
    } else {
        QStringList sql{QStringLiteral("select cus.cus_id, cus.cus_guid, cus.cus_cessnum, cus.cus_code, cus.cus_name,"),
                        QStringLiteral("       cus.cus_city, paramsname('county',Null,cus.county_id) as county,"),
                        QStringLiteral("       ") + country.arg(QStringLiteral("cus.country_code_id")) + QLatin1Char(','),
                        QStringLiteral("       cus.cus_postcode, cus.cus_address, cus.cus_tel, cus.cus_mobil, cus.cus_fax,"),
                        QStringLiteral("       cus.ksh_ico, cus.person_number, cus.vip, cus.main_email,"),
                        QStringLiteral("       paramsname('CUS_TITLE', NULL, cus.cus_title_id) as title,"),
                        QStringLiteral("       paramsname('CUS_TITLE', NULL, cus.cus_suffix_id) as suffix"),
                        QStringLiteral("  from customer cus")};
        // The condition is appended before SetSql takes the list, and the parameter is filled
        // after it, since its name stands in that text.
        if (CusId != 0) {
            sql << QStringLiteral(" where cus.cus_id = :cusid");
            q.SetSql(sql);
            q.ParamByName(QStringLiteral("cusid"))->value = CusId;
        } else {
            sql << QStringLiteral(" where cus.cus_id = get_cusid_by_guid(:pcus_guid)");
            q.SetSql(sql);
            q.ParamByName(QStringLiteral("pcus_guid"))->value = CusGuid;
        }
    }
    q.Open();
    auto s = [&q](const char *name) { return q.FieldByName(QString::fromLatin1(name))->AsString(); };
    const bool found = q.RecordCount() > 0;
    // The id is taken from the row rather than kept from the call, so a partner that no longer
    // exists comes back to the caller as 0.
    CusId = found ? q.FieldByName(QStringLiteral("cus_id"))->AsInteger() : 0;
    CusGuid = found ? s("cus_guid") : QString();
    TaxNumber = found ? s("cus_cessnum") : QString();
    if (!found) {
        ClearCustomerControls(Edit, InfoMemo, AlertButton);
        return;
    }
    if (Edit) {
        // The title stands where JoinCusCodeName expects its text, between code and name: "123-Dr.
        // " plus "Nagy" with the separator "-".
        Edit->setText(JoinCusCodeName(s("title"), s("cus_code")) + s("cus_name"));
        Edit->SetCustomValue(CusId);
    }
    // With neither number this is a single blank, which CusAddressText treats as no phones.
    QString phones = s("cus_tel") + QLatin1Char(' ') + s("cus_mobil");
    if (!s("cus_fax").isEmpty())
        phones += QStringLiteral(" Fax: ") + s("cus_fax");
    ShowCusAddressText(InfoMemo, AlertButton, s("cus_postcode"), s("cus_address"), s("cus_city"), phones,
                       s("ksh_ico"), s("person_number"), s("main_email"), s("vip"), s("county"), s("cus_cessnum"));
    if (AddressRec)
        *AddressRec = {s("cus_postcode"), s("cus_city"), s("county"), s("cus_address"), s("country_code")};
    // Without a separate mobile edit the phone edit takes both numbers: "12" and "34" are shown
    // there as "12 34".
    if (PhoneEdit)
        PhoneEdit->setText(MobileEdit ? s("cus_tel") : s("cus_tel") + QLatin1Char(' ') + s("cus_mobil"));
    if (MobileEdit)
        MobileEdit->setText(s("cus_mobil"));
}

// Only displays: id and guid are copies, so a partner that is not found empties the controls but
// leaves the caller's own id as it was. Callers that need the result of the lookup use
// LoadCustomerIntoControls.
void DisplayCustomer(int CusId, int VersionId, TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo,
                     QAbstractButton *AlertButton, QLineEdit *PhoneEdit, QLineEdit *MobileEdit, bool MuteChange,
                     const QString &CusGuid, Tadress_rec *AddressRec)
{
    int id = CusId;
    QString guid = CusGuid, tax;
    LoadCustomerIntoControls(id, guid, tax, VersionId, Edit, InfoMemo, AlertButton, PhoneEdit, MobileEdit,
                             MuteChange, AddressRec);
}

// Asks the database for the version that belongs to the partner now, in the form that
// LoadCustomerIntoControls takes as VersionId. Returns 0 without a partner or a data module, and
// no query runs then.
int GetCustomerVersionId(int CusId)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (CusId == 0 || !dm)
        return 0;
    TZRpcClientDBQuery q;
    q.SetSession(dm->GetAppSession());
    q.SetSql({QStringLiteral("SELECT cusver(:pcus_id) AS cus_version_id FROM DUAL")});
    q.ParamByName(QStringLiteral("pcus_id"))->value = CusId;
    q.Open();
    return q.FieldByName(QStringLiteral("cus_version_id"))->AsInteger();
}

namespace {

// The letters typed on while the chooser was being made (its first search runs before it
// shows) went to the caller's edit, which no chooser blocks yet: they are delivered there
// now, before the chooser takes the keyboard, and the search takes the whole text, so that
// a chooser opened by typing loses none of it. A chooser opened by Enter or by its button
// finds nothing more typed and changes nothing.
void TakeTypedAhead(TfrmCustomer *w, TZCustomComboEdit *caller)
{
    // Applies only while the caller's field still has the focus and the search goes by name. A
    // chooser opened on a given partner, or one searching by the code, has no name text that could
    // be continued.
    if (!caller || !caller->hasFocus() || w->InitialCusId != 0 || !w->e_search_identifier->text().isEmpty())
        return;
    const QString before = caller->text();
    // Delivers the waiting keys to the caller's edit. Socket events stay queued, so no network
    // traffic is handled in the middle of this.
    QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
    const QString typed = caller->text();
    // Only a continuation is taken over: "Kov" grown to "Kovács" is, while a text shortened to
    // "Ko" or replaced leaves the search as it ran.
    if (typed == before || !typed.startsWith(before))
        return;
    // A fast search runs again on the text as it changes; another search is run once here.
    w->e_search_full_name->setText(SplitCusCodeName(typed, w->FastSearch));
    if (!w->FastSearch)
        w->RunPartnerSearch(false);
}

// A chooser opened from a window in use (typing into its partner field) becomes the active
// window only a moment after it shows: until then the window system hands the keys typed on
// to the caller's window, which the chooser's modality blocks, and a blocked window's keys are
// thrown away before any widget sees them: letters typed at speed went missing.
// So until the chooser is active the caller's window is left out of that blocking, and what
// reaches it goes on to the chooser instead: its keys and composed text to the chooser's focus
// widget, in the order typed, and its clicks nowhere, as the modality would refuse them. Once
// the chooser is active (or closed) the caller's window is blocked like every other one.
class TTypingHandOver : public QObject
{
public:
    // Does nothing when there is no caller's window on the screen; the object then stays inactive,
    // and the filter and the destructor have no effect. It has to exist before the chooser runs
    // modally, as the blocking is decided when the chooser is shown.
    TTypingHandOver(QDialog *chooser, QWidget *callerWindow) : m_chooser(chooser), m_caller(callerWindow)
    {
        if (!m_caller || !m_caller->isVisible() || !m_caller->windowHandle())
            return;
        // Asking for the id makes the native window exist; before that windowHandle() of a dialog
        // that was never shown is null.
        m_chooser->winId();
        m_chooserWindow = m_chooser->windowHandle();
        m_callerWindow = m_caller->windowHandle();
        if (!m_chooserWindow)
            return;
        // A window is not blocked by a modal window it stands on behalf of: the caller's window
        // is made to stand on behalf of the chooser for the moment (the chooser then stands on
        // behalf of no window, so that the two never stand on behalf of each other).
        m_chooserParent = m_chooserWindow->transientParent();
        m_callerParent = m_callerWindow->transientParent();
        m_chooserWindow->setTransientParent(nullptr);
        m_callerWindow->setTransientParent(m_chooserWindow);
        // The filter sits on the application because keys reach the QWindow first and its widgets
        // later, and both have to be seen. A key stopped at the window never gets to a widget, so
        // it is passed on only once.
        qApp->installEventFilter(this);
        connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow *focused) {
            if (focused && focused == m_chooserWindow)
                finish();
        });
        m_active = true;
    }
    // Covers a chooser that closed without ever becoming active. The object is a local of the
    // block that runs the chooser, so this happens before the chooser is deleted.
    ~TTypingHandOver() override { finish(); }
    TTypingHandOver(const TTypingHandOver &) = delete;
    TTypingHandOver &operator=(const TTypingHandOver &) = delete;

protected:
    // Returning true ends the delivery of an event and false lets it pass. The events sent on from
    // here come through this filter again, but their target belongs to the chooser's window and
    // not to the caller's, so they pass and nothing loops.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (!m_active)
            return false;
        if (watched == m_chooser && event->type() == QEvent::Hide) {
            finish();
            return false;
        }
        if (!callers(watched))
            return false;
        // Before the chooser has given the focus to one of its widgets, the dialog itself receives
        // the keys.
        QWidget *target = m_chooser->focusWidget() ? m_chooser->focusWidget() : m_chooser.data();
        switch (event->type()) {
        case QEvent::KeyPress:
        case QEvent::KeyRelease: {
            const auto *key = static_cast<QKeyEvent *>(event);
            // A new event is sent rather than the one received, so that what the target does with
            // it does not change the event still being delivered to the caller's window.
            QKeyEvent moved(key->type(), key->key(), key->modifiers(), key->nativeScanCode(), key->nativeVirtualKey(),
                            key->nativeModifiers(), key->text(), key->isAutoRepeat(), key->count());
            QCoreApplication::sendEvent(target, &moved);
            return true;
        }
        case QEvent::InputMethod: {
            const auto *input = static_cast<QInputMethodEvent *>(event);
            // The constructor takes only the text being composed and its formatting. The finished
            // text has to be set separately with its replacement range, or accented letters
            // composed by an input method would be lost.
            QInputMethodEvent moved(input->preeditString(), input->attributes());
            moved.setCommitString(input->commitString(), input->replacementStart(), input->replacementLength());
            QCoreApplication::sendEvent(target, &moved);
            return true;
        }
        case QEvent::ShortcutOverride:
            // No shortcut of the caller's window runs on a key meant for the chooser.
            event->accept();
            return true;
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::Wheel:
        case QEvent::ContextMenu:
        case QEvent::TabletPress:
        case QEvent::TabletRelease:
        case QEvent::TouchBegin:
        case QEvent::TouchUpdate:
        case QEvent::TouchEnd:
            return true;
        case QEvent::Close:
            // A close() made by the program goes through; only a close that comes from the window
            // system is turned down while the chooser opens.
            if (!event->spontaneous())
                return false;
            event->ignore();
            return true;
        default:
            return false;
        }
    }

private:
    // The caller's window itself, or a widget in it.
    bool callers(QObject *watched) const
    {
        if (watched == m_callerWindow)
            return true;
        // The filter sees every object of the application, so the type is tested before the cast
        // to QWidget. m_caller is null once the caller's window has been destroyed.
        if (!watched->isWidgetType() || !m_caller)
            return false;
        // window() gives the nearest top-level window, so widgets in another dialog of the caller
        // are not counted as the caller's.
        return static_cast<QWidget *>(watched)->window() == m_caller;
    }

    // Reached when the chooser gets the focus, when it hides and from the destructor, whichever
    // comes first; the later calls return at once.
    void finish()
    {
        if (!m_active)
            return;
        // Cleared before the windows are changed, so that an event raised by those changes finds
        // the hand-over already ended.
        m_active = false;
        qApp->removeEventFilter(this);
        // The caller's window first, so that the chooser's standing on its behalf again makes
        // no circle; setting it again has the caller's window blocked by the chooser.
        if (m_callerWindow)
            m_callerWindow->setTransientParent(m_callerParent);
        if (m_chooserWindow)
            m_chooserWindow->setTransientParent(m_chooserParent);
    }

    // Guarded pointers, because any of these windows may be destroyed while the chooser's event
    // loop runs; a window that is gone is then skipped in finish().
    QPointer<QDialog> m_chooser;
    QPointer<QWidget> m_caller;
    QPointer<QWindow> m_chooserWindow, m_callerWindow, m_chooserParent, m_callerParent;
    bool m_active = false;
};

} // namespace

// Returns the chosen id or 0; Refused, when given, is true if no choice took place at all, so the
// caller can leave its field alone. Name and DuplTaxNumber are written only for a partner that
// counts. A modal chooser is deleted here and leaves Form null. A modeless one is handed out
// through Form and deletes itself when closed, so the caller must not delete it as well.
int OpenCustomerChooser(TfrmCustomer *&Form, QString &Name, QString &DuplTaxNumber,
                        const TCustomerChooseOptions &Options, const QString &SearchText, bool *Refused)
{
    Form = nullptr;
    if (Refused)
        *Refused = false;
    Tdata_mod *dm = Tdata_mod::Instance();
    // Gives 0 so that each refusal is a single return statement, with the flag and the message
    // kept together.
    const auto refuse = [dm, Refused](const QString &right) {
        if (Refused)
            *Refused = true;
        if (dm)
            dm->ShowNoRightMsg(right);
        else
            HasRight(right, true);
        return 0;
    };
    // Either right opens the chooser; the message names only the viewing right.
    if (!HasRight(QStringLiteral("customer_view"), false) &&
        !HasRight(QStringLiteral("customer_editing"), false))
        return refuse(QStringLiteral("customer_view"));
    // While a field's chooser is being made or is open, the letters typed on may still reach
    // the field (its first search waits for the server): a field that opens its chooser on
    // typing would open another one for each of them. One chooser per field: the nested
    // request chooses nothing and leaves the field as typed, its letters go on to the search.
    static QList<const TZCustomComboEdit *> callersChoosing;
    if (Options.CallerEdit && callersChoosing.contains(Options.CallerEdit)) {
        if (Refused)
            *Refused = true;
        return 0;
    }
    if (Options.CallerEdit)
        callersChoosing.append(Options.CallerEdit);
    // Takes the field off the list on every way out, exceptions included, or it could never open a
    // chooser again. The pointer is only compared, so it does no harm if the edit was destroyed
    // meanwhile. For a modeless chooser the entry ends when this function returns, not when the
    // window closes.
    const auto chosen = qScopeGuard([caller = Options.CallerEdit] {
        if (caller)
            callersChoosing.removeOne(caller);
    });
    auto *w = new TfrmCustomer(Options.Owner);
    if (!Options.Modal)
        Form = w;
    int result = Options.InitialCusId;
    w->SetChooseMode(true);
    // The chooser takes the default set's field choice and layout; the criteria are the caller's.
    w->LoadDefaultSearchCriteria(true);
    w->PresetSiteCustomerGroup();
    // Set while the fields are being preset and cleared further down, before the criteria are read
    // back and the search runs.
    w->Busy = true;
    w->QuickEntry = Options.QuickEntry;
    w->InitialCusId = Options.InitialCusId;
    w->FullChecks = Options.FullChecks;
    w->OpenPage = Options.OpenPage;
    w->Placement = Options.Placement;
    w->RecordEvent = Options.RecordEvent;
    w->CardEvent = Options.CardEvent;
    w->CloseEvent = Options.CloseEvent;
    // The caller can only narrow what the chooser itself allows: an option left on does not give a
    // right that the user lacks.
    w->AllowInsert = w->AllowInsert && Options.AllowInsert;
    w->AllowModify = w->AllowModify && Options.AllowModify;
    w->LinkedMode = Options.LinkedCusId != 0;
    if (w->LinkedMode) {
        // The search then lists the partners linked to that one.
        w->ce_felettes->SetCustomValue(Options.LinkedCusId);
        DisplayCustomer(Options.LinkedCusId, 0, w->ce_felettes, w->technical_invisible_memo);
    }
    w->e_search_tax_number->setText(Options.TaxNumber);
    if (w->LinkedMode) {
        w->cb_search_private_person->setChecked(true);
        w->cb_search_personal_contractor->setChecked(false);
        w->cb_search_joint_contractor->setChecked(false);
        w->cb_search_joint_contact->setChecked(true);
    } else if (Options.PrivatePersonsOnly) {
        // Locking all four boxes keeps the user from widening the search to companies and contacts
        // again.
        w->cb_search_personal_contractor->setChecked(false);
        w->cb_search_joint_contractor->setChecked(false);
        w->cb_search_joint_contact->setChecked(false);
        for (QWidget *b : {static_cast<QWidget *>(w->cb_search_private_person), static_cast<QWidget *>(w->cb_search_personal_contractor),
                           static_cast<QWidget *>(w->cb_search_joint_contractor), static_cast<QWidget *>(w->cb_search_joint_contact)})
            b->setEnabled(false);
    }
    w->setWindowTitle(w->LinkedMode ? GetLangText(1001404, QStringLiteral("Kapcsolódó partnerek"))
                                    : GetLangText(1001001, QStringLiteral("Customers")));
    // The typed text goes into exactly one search field. In CZ and SK eight digits such as
    // "12345678" are searched as a company number. Any other whole number, such as "4711", is
    // searched as a partner code when auto_cuscode is on. Everything else is a name.
    if (!SearchText.isEmpty()) {
        const QString locality = dm ? dm->LocalityVersion() : QString();
        const QString trimmed = SearchText.trimmed();
        if ((locality == QLatin1String("CZ") || locality == QLatin1String("SK")) && csIsInteger(trimmed) &&
            SearchText.size() == 8) {
            w->e_search_ksh_ico->setText(SearchText);
        } else if (dm && dm->GetSysParamFlag(QStringLiteral("auto_cuscode")) && csIsInteger(trimmed)) {
            w->e_search_identifier->setText(trimmed);
        } else {
            // Decided before the next line, which keeps the blanks of the text only for a fast
            // search. A chooser opened on a given partner does not use the fast search.
            w->FastSearch = dm && dm->GetSysParamFlag(QStringLiteral("customer_fastsearch")) && Options.InitialCusId == 0;
            w->e_search_full_name->setText(SplitCusCodeName(SearchText, w->FastSearch));
            w->CallerEdit = Options.CallerEdit;
        }
    }
    if (Options.CustypeCode > 0)
        w->CheckSearchCustomerGroup(Options.CustypeCode);
    // A window beside its caller shows its role there.
    w->SetBanner(Options.BannerText, Options.BannerColor);
    if (Options.Placement != 0)
        PlaceFormInWorkArea(w, Options.Placement, Options.HeightFraction, Options.WidthFraction);
    w->Busy = false;
    // A preset the user may not search by (the data-protection rights) would be left out
    // of the search, which would then list partners the user never asked for: the
    // choice is refused instead, and the caller keeps what was typed.
    if (Options.InitialCusId == 0) {
        // Has to be a named object: the table below holds references into it, which a temporary
        // would leave dangling.
        const qiro::partners::TPartnerSearchCriteria used = w->SearchCriteria();
        const struct
        {
            QLineEdit *edit;
            const QString &searched;
        } presets[] = {{w->e_search_full_name, used.fullName},
                       {w->e_search_tax_number, used.taxNumber},
                       {w->e_search_identifier, used.code}};
        for (const auto &p : presets) {
            // A field that was left empty is no preset, and one that shows up in the criteria was
            // accepted. Only a filled field whose criterion came back empty leads to the refusal.
            if (p.edit->text().trimmed().isEmpty() || !p.searched.trimmed().isEmpty())
                continue;
            // The first rights group that lists the field's object name supplies the right named
            // in the message, so renaming one of these edits would break the match.
            QString right;
            for (const qiro::partners::TCriteriaRightGroup &g : qiro::partners::SearchCriteriaRightGroups())
                if (right.isEmpty() && g.controls.contains(p.edit->objectName()) && !g.rights.isEmpty())
                    right = g.rights.first();
            delete w;
            return refuse(right);
        }
    }
    // Any one of these criteria makes the search run before the window shows; without them it
    // opens with no search run.
    const bool preset = Options.CustypeCode > 0 || Options.InitialCusId != 0 || !w->e_search_tax_number->text().isEmpty() ||
                        !w->e_search_full_name->text().isEmpty() || !w->e_search_identifier->text().isEmpty() ||
                        !w->e_search_ksh_ico->text().isEmpty();
    bool searched = false;
    if (preset) {
        w->btn_search->setEnabled(false);
        w->ReportNoHits = true;
        w->RunPartnerSearch(w->FastSearch);
        // After the search the flag stays set only if a result exists and is empty.
        w->ReportNoHits = w->qrySearch()->Active() && w->qrySearch()->RecordCount() == 0;
        searched = true;
    }
    w->UpdateSearchTabImages();
    bool counts = false;
    // A search that produced no open result counts as 0 hits, so it can never pass for a single
    // hit.
    const int hits = searched && w->qrySearch()->Active() ? w->qrySearch()->RecordCount() : 0;
    const int minimum = dm ? dm->GetSysParamInt(QStringLiteral("auto_cussearch_char")) : 0;
    if (Options.InitialCusId != 0)
        w->ShowInitialCard();
    // A fast search cut at its row limit may have left out others: its one row is no single hit.
    const bool cut = w->FastSearch && w->FastSearchRowLimit > 0 && hits >= w->FastSearchRowLimit;
    // A single hit is taken without showing the window, except for a fast search on a text of
    // exactly the minimum length. With a minimum of 3, one hit for "Kov" still opens the chooser,
    // while one hit for "Kova" is accepted. A row limit of 1 rules this out as well, because one
    // row then already counts as cut.
    if (searched && Options.AcceptSingleHit && hits == 1 && !cut && Options.InitialCusId == 0 &&
        !(w->FastSearch && w->e_search_full_name->text().size() == minimum)) {
        counts = true;
    } else if (Options.Modal) {
        // Comes before the hand-over: it reads the letters from the caller's edit, and once the
        // hand-over is active, keys go to the chooser instead.
        TakeTypedAhead(w, Options.CallerEdit);
        const TTypingHandOver handOver(w, Options.CallerEdit ? Options.CallerEdit->window() : nullptr);
        counts = w->exec() == QDialog::Accepted;
    } else {
        // show() returns at once, so the values read below are those of the chooser as it opens,
        // not the outcome of a later choice.
        w->setAttribute(Qt::WA_DeleteOnClose);
        w->show();
        counts = true;
    }
    // A cancelled chooser normally gives 0. One opened on a partner still returns its current
    // partner after a cancel, so looking at a card does not lose the caller's choice.
    if (counts || Options.InitialCusId != 0) {
        result = w->CurrentCusId;
        Name = w->CurrentName.trimmed();
        DuplTaxNumber = w->CurrentDuplTaxNumber.trimmed();
        if (Options.AlertButton)
            SetVipButtonColor(Options.AlertButton, w->CurrentVip);
        if (counts && !w->CurrentMemo.isEmpty() && dm && dm->GetSysParamFlag(QStringLiteral("customer_memo_display_enabled")))
            ShowTextReadOnly(w->CurrentMemo,
                             FormatB(GetLangText(4000617, QStringLiteral("\"%s\" partner megjegyzése")), {Name}));
    } else {
        result = 0;
    }
    // Last, because the id, name, tax number and memo are all read from the window above.
    if (Options.Modal)
        delete w;
    return result;
}

// Returns whether the operation may go on with the partner. With Fields the values of a card being
// edited are sent along; without them the server gets only the id. When no data module exists
// nothing is checked and the answer is yes.
bool ValidatePartnerOnServer(int PartnerId, const TPartnerValidationFields *Fields)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm)
        return true;
    TZRpcClientDBStoredProc sp;
    sp.SetSession(dm->GetAppSession());
    sp.SetStoredProcName(QStringLiteral("pkg_cus_validation.check_customer"));
    const auto in = [&sp](const char *name, const QVariant &value, TFieldType type = ftString) {
        sp.ParamByName(QString::fromLatin1(name)) = {QString::fromLatin1(name), type, qiro::ParamType::Input, value};
    };
    // A partner not yet saved has the id 0 and is sent as null; the type is stated because an
    // empty QVariant does not carry one.
    in("pcus_id", PartnerId != 0 ? QVariant(PartnerId) : QVariant(), ftInteger);
    if (Fields) {
        in("pcountry_code_id", Fields->countryId, ftInteger);
        in("pname", Fields->name);
        in("ppostcode", Fields->postCode);
        in("pcity", Fields->city);
        in("paddress", Fields->address);
        in("ptax_identification_number", Fields->taxIdentificationNumber);
        in("ptax_number", Fields->taxNumber);
        in("peu_tax_number", Fields->euTaxNumber);
        in("pgroup_tax_number", Fields->groupTaxNumber);
        in("pcompany_registry_num", Fields->registryNumber);
        in("pemail", Fields->email);
        in("pmobile", Fields->mobile);
        in("pphone", Fields->phone);
        in("pfax", Fields->fax);
    }
    sp.ParamByName(QStringLiteral("Result")) = {QStringLiteral("Result"), ftString, qiro::ParamType::Output, QVariant()};
    // Two error codes let the partner pass: -20900 after its message has been shown, 6550
    // silently. Any other error goes on to the caller as an exception, so calls have to expect
    // one.
    try {
        sp.ExecProc();
    } catch (const EZClientDBError &e) {
        if (e.ErrorCode() == -20900) {
            Tdata_mod::ShowOraErrorFormatted(e.Message(), e.ErrorCode(), 1000996, QStringLiteral("%s"));
            return true;
        }
        if (e.ErrorCode() == 6550)
            return true;
        throw;
    }
    const qiro::partners::TServerValidationLines lines =
        qiro::partners::ServerValidationLines(sp.ParamByName(QStringLiteral("Result")).value.toString(),
                                              [](int id, const QString &d) { return GetLangText(id, d); });
    // Critical errors end the matter without a question; the warnings are added to the same
    // message so that the user sees everything at once.
    if (!lines.critical.isEmpty()) {
        QString message = FormatB(GetLangText(4300191, QStringLiteral("FIGYELEM! A partner validálása során az alábbi "
                                                                      "kritikus hibák jöttek elő:%b%b%s%b%bA művelet "
                                                                      "nem folytatható!")),
                                  {lines.critical.join(QStringLiteral("\r\n"))});
        if (!lines.warnings.isEmpty())
            message += QStringLiteral("\r\n\r\n\r\n") +
                       FormatB(GetLangText(4300193, QStringLiteral("Egyéb, nem kritikus hibák:%b%b%s")),
                               {lines.warnings.join(QStringLiteral("\r\n"))});
        AppMessageDlg(message, mtError, mbOK);
        return false;
    }
    // With warnings alone the user decides, and any answer other than Yes counts as a no. A result
    // without lines passes.
    if (!lines.warnings.isEmpty())
        return AppMessageDlg(FormatB(GetLangText(4300192, QStringLiteral("FIGYELEM! A partner validálása során az "
                                                                         "alábbi hibák jöttek elő:%b%b%s%b%bEnnek "
                                                                         "ellenére folytatja a műveletet?")),
                                     {lines.warnings.join(QStringLiteral("\r\n"))}),
                             mtConfirmation, TMsgDlgButtons(mbYes) | mbNo) == mrYes;
    return true;
}

// Opens the chooser on the given partner and returns true unless it ends without one. As the
// partner is set on entry, the checks meant for a newly chosen one do not run. Ids below 1 are
// turned down before a window is made.
bool ShowCustomerCard(QWidget *owner, int cusId)
{
    if (cusId < 1)
        return false;
    TCustomerChooseOptions options;
    options.Owner = owner;
    options.InitialCusId = cusId;
    int id = cusId;
    return ChooseCustomer(id, options);
}

namespace {

// A partner newly chosen (the caller held none) is validated by the server when the
// installation asks so: critical errors, or warnings answered No, drop the choice.
int csValidateChosen(int entryId, int id)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // The conditions run from cheap to costly: the server is asked only for a new partner and only
    // when the installation wants it.
    if (entryId == 0 && id != 0 && dm && dm->GetSysParamFlag(QStringLiteral("customer_validation_on_select")) &&
        !ValidatePartnerOnServer(id))
        return 0;
    return id;
}

// The caller's checks of a newly chosen partner; what they say does not change the choice.
void csCheckChosen(int entryId, int id, bool checkTaxData, bool checkPdpStatement, bool showTypeWarnings,
                   QWidget *owner)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // A partner held on entry has been through these checks before, and without a partner there is
    // nothing to check.
    if (entryId != 0 || id == 0)
        return;
    if (checkTaxData && dm)
        dm->CheckPartnerTaxDataForInvoice(id, false);
    if (checkPdpStatement)
        CheckCusPdpStatement(id, true);
    if (showTypeWarnings)
        TModuleOpeners::Call(owner, QStringLiteral("ShowCusTypeWarnings"), {id}, QStringLiteral("crm"));
}

} // namespace

// The full course of a choice: open the chooser, validate, compare with the register, display,
// check, and test for SAP. CusId supplies the partner to open on and is written only at the end,
// so a refusal leaves it unchanged. QuickEntry skips validation, register and checks, but not the
// display or the SAP test.
bool ChooseCustomer(int &CusId, const TCustomerChooseOptions &Options)
{
    // Keeps what the caller held, because the later steps treat only a change from 0 to a partner
    // as a new choice.
    const int entryId = CusId;
    TCustomerChooseOptions options = Options;
    options.InitialCusId = CusId;
    options.BannerText.clear();
    options.BannerColor = QColor();
    options.FullChecks = true;
    options.RecordEvent = nullptr;
    options.CardEvent = nullptr;
    options.CloseEvent = nullptr;
    if (!options.CallerEdit && options.InfoMemo == nullptr)
        options.CallerEdit = Options.CallerEdit;
    const QString text = options.CallerEdit ? options.CallerEdit->text() : QString();
    TfrmCustomer *form = nullptr;
    QString name, dupl;
    bool refused = false;
    int id = OpenCustomerChooser(form, name, dupl, options, text, &refused);
    // A refused choice takes nothing and leaves the caller's edit as it was typed.
    if (refused)
        return false;
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!options.QuickEntry)
        id = csValidateChosen(entryId, id);
    // A newly chosen partner is compared with the company register and the accepted
    // changes are written.
    if (!options.QuickEntry && entryId == 0 && id != 0 && dm &&
        dm->GetSysParamFlag(QStringLiteral("customer_data_auto_check_ares")))
        TModuleOpeners::Call(options.Owner, QStringLiteral("CheckCusOnlineRegister"), {id}, QStringLiteral("crm"));
    // Follows the register comparison, so that data changed there is already shown. With an id of
    // 0 it empties the caller's edit and memo, so a cancelled or rejected choice leaves no typed
    // text behind.
    DisplayCustomer(id, 0, options.CallerEdit, options.InfoMemo);
    if (!options.QuickEntry)
        csCheckChosen(entryId, id, options.CheckTaxData, options.CheckPdpStatement, options.ShowTypeWarnings,
                      options.Owner);
    if (options.RequireSapPartner && id != 0 && dm &&
        dm->CheckInterface(QStringLiteral("MotorligaInterface"), QString(), QStringLiteral("rpc"))) {
        QVariant request;
        JsonNewObject(request);
        JsonPut(request, QStringLiteral("party_id"), id);
        JsonPut(request, QStringLiteral("assoc_type"), QStringLiteral("SAP"));
        const QVariant reply =
            dm->GetAppSession()->Call(QStringLiteral("PartyInterface.get_party_partner_outer"), {request});
        QVariant first;
        // The first element of the reply being 0 refuses the partner without a message here.
        // Otherwise the second value of the first row decides: a reply such as [1, [[5, null]]]
        // brings the warning and refuses too.
        JsonGetItem(reply, 0, first);
        bool refused = first.toInt() == 0;
        if (!refused) {
            QVariant rows, row, value;
            JsonGetItem(reply, 1, rows);
            JsonGetItem(rows, 0, row);
            JsonGetItem(row, 1, value);
            if (value.isNull()) {
                AppMessageDlg(QStringLiteral("Nem SAP-ból átvett partner, válasszon másik szállítót!"), mtWarning, mbOK);
                refused = true;
            }
        }
        // The refused partner does not stay in the caller's edit and memo.
        if (refused)
            ClearCustomerSelection(id, options.CallerEdit, options.InfoMemo, options.AlertButton);
    }
    CusId = id;
    return id != 0;
}

// Only packs its arguments into the options. InitialCusId is not set here because the other
// overload takes it from CusId.
bool ChooseCustomer(int &CusId, TZCustomComboEdit *Edit, QPlainTextEdit *InfoMemo, QAbstractButton *AlertButton,
                    bool AllowInsert, bool AllowModify, int CustypeCode, int LinkedCusId, bool CheckTaxData,
                    bool CheckPdpStatement, bool ShowTypeWarnings, int OpenPage, bool AcceptSingleHit, int Placement,
                    double HeightFraction, double WidthFraction, bool Modal, QWidget *Owner, const QString &TaxNumber,
                    bool QuickEntry, bool RequireSapPartner, bool PrivatePersonsOnly)
{
    TCustomerChooseOptions o;
    o.CallerEdit = Edit;
    o.InfoMemo = InfoMemo;
    o.AlertButton = AlertButton;
    o.AllowInsert = AllowInsert;
    o.AllowModify = AllowModify;
    o.CustypeCode = CustypeCode;
    o.LinkedCusId = LinkedCusId;
    o.CheckTaxData = CheckTaxData;
    o.CheckPdpStatement = CheckPdpStatement;
    o.ShowTypeWarnings = ShowTypeWarnings;
    o.OpenPage = OpenPage;
    o.AcceptSingleHit = AcceptSingleHit;
    o.Placement = Placement;
    o.HeightFraction = HeightFraction;
    o.WidthFraction = WidthFraction;
    o.Modal = Modal;
    o.Owner = Owner;
    o.TaxNumber = TaxNumber;
    o.QuickEntry = QuickEntry;
    o.RequireSapPartner = RequireSapPartner;
    o.PrivatePersonsOnly = PrivatePersonsOnly;
    return ChooseCustomer(CusId, o);
}

// Like ChooseCustomer, but also gives the caller the partner's guid and the tax number found by
// the chooser. It has no register comparison, SAP test or quick entry. A refusal returns before
// CusId and CusGuid are touched.
bool ChoosePaymentPartner(int &CusId, QString &CusGuid, QString &DuplTaxNumber, TZCustomComboEdit *Edit,
                          QPlainTextEdit *InfoMemo, QAbstractButton *AlertButton, bool AllowInsert, bool AllowModify,
                          int CustypeCode, int LinkedCusId, bool CheckTaxData, bool CheckPdpStatement,
                          bool ShowTypeWarnings, int OpenPage, bool AcceptSingleHit, int Placement,
                          double HeightFraction, double WidthFraction, bool Modal, QWidget *Owner)
{
    const int entryId = CusId;
    TCustomerChooseOptions o;
    o.CallerEdit = Edit;
    o.AlertButton = AlertButton;
    o.InitialCusId = CusId;
    o.AllowInsert = AllowInsert;
    o.AllowModify = AllowModify;
    o.CustypeCode = CustypeCode;
    o.LinkedCusId = LinkedCusId;
    o.OpenPage = OpenPage;
    o.AcceptSingleHit = AcceptSingleHit;
    o.Placement = Placement;
    o.HeightFraction = HeightFraction;
    o.WidthFraction = WidthFraction;
    o.Modal = Modal;
    o.Owner = Owner;
    TfrmCustomer *form = nullptr;
    QString name;
    bool refused = false;
    int id = OpenCustomerChooser(form, name, DuplTaxNumber, o, Edit ? Edit->text() : QString(), &refused);
    if (refused)
        return false;
    // Has to come before the loading, so that a partner rejected by the validation is not loaded
    // by its id.
    id = csValidateChosen(entryId, id);
    QString tax;
    // Passes id by reference: a partner that cannot be found turns into 0 and the function returns
    // false. No alert button is given, since OpenCustomerChooser has already coloured it.
    LoadCustomerIntoControls(id, CusGuid, tax, 0, Edit, InfoMemo, nullptr, nullptr, nullptr, false, nullptr);
    csCheckChosen(entryId, id, CheckTaxData, CheckPdpStatement, ShowTypeWarnings, Owner);
    CusId = id;
    return id != 0;
}

// For callers that follow the window through its events instead of a field. The options tied to a
// field, a search text or an automatic choice are switched off, so the window opens on CusId or
// with no preset. Form is set only for a modeless window. CusId is overwritten by every call, with
// 0 for a refusal as well as for a choice that was cancelled without a partner.
bool ChooseCustomerWithEvents(int &CusId, TfrmCustomer *&Form, const TCustomerChooseOptions &Options)
{
    TCustomerChooseOptions o = Options;
    o.InitialCusId = CusId;
    o.CallerEdit = nullptr;
    o.AlertButton = nullptr;
    o.CustypeCode = 0;
    o.LinkedCusId = 0;
    o.AcceptSingleHit = false;
    o.TaxNumber.clear();
    o.QuickEntry = false;
    o.PrivatePersonsOnly = false;
    QString name, dupl;
    CusId = OpenCustomerChooser(Form, name, dupl, o, QString());
    return CusId != 0;
}
