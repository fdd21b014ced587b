/*
 * Thin helpers that route the workshop windows' database work through the register session and
 * their settings through the data module. Queries pass through WsRows, statements through WsExec
 * and stored procedures through WsProc. The getters for site, brand and parameters return a
 * neutral value while there is no data module, so they can be called early. Two things outlive a
 * call: the depth counter shared by TWsWait objects and the icon cache of WsOriginMark, both plain
 * variables without locking.
 */
#include "workshop/wsdata.h"

#include "base/jsondoc.h"
#include "base/langtext.h"
#include "base/params.h"
#include "controls/zbuttons.h"
#include "controls/zcaptionctrls.h"
#include "controls/zmessagedlg.h"
#include "controls/znumedit.h"
#include "framework/sessionvalues.h"
#include "masterdata/register/masterregister.h"
#include "rpc/rpcdataset.h"
#include "rpc/rpcsession.h"
#include "shell/datamod.h"
#include "shell/logindialog.h"
#include "shell/mainform.h"
#include "shell/shareddatamod.h"

#include <QApplication>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QDateTime>
#include <QLineEdit>

namespace qiro::workshop {

namespace {

QVariant wsValue(const QVariant &value)
{
    // A pure date becomes midnight of that day, so WsProc binds it as a date with time; other
    // values pass unchanged.
    return value.typeId() == QMetaType::QDate ? QVariant(QDateTime(value.toDate(), QTime(0, 0))) : value;
}

} // namespace

QList<QVariantMap> WsRows(const QString &sql, const TWsParams &params)
{
    return qiro::masterdata::RegisterQueryRows(sql, params);
}

QVariantMap WsRow(const QString &sql, const TWsParams &params)
{
    const QList<QVariantMap> rows = WsRows(sql, params);
    // With several rows the query's own order decides which one is taken. No row gives an empty
    // map, whose fields then read as 0 or empty text, so callers that must tell the two apart
    // check isEmpty.
    return rows.isEmpty() ? QVariantMap() : rows.first();
}

void WsExec(const QString &sql, const TWsParams &params)
{
    // Values are bound as given here, without the date conversion that WsProc applies.
    TZRpcClientDBQuery query;
    query.SetSession(qiro::masterdata::RegisterSession());
    query.SetSql({sql});
    for (const auto &p : params)
        qiro::masterdata::SetRegisterParam(query, p.first, p.second);
    query.ExecSQL();
}

QVariantMap WsProc(const QString &name, const TWsParams &inputs, const QStringList &outputs)
{
    TZRpcClientDBStoredProc sp;
    sp.SetSession(qiro::masterdata::RegisterSession());
    sp.SetStoredProcName(name);
    for (const auto &p : inputs) {
        const QVariant value = wsValue(p.second);
        // A name that is in both lists is bound once, as input and output, whatever its case. With
        // input id and outputs ID and msg, id becomes InputOutput and msg a plain output.
        const bool isOutput = outputs.contains(p.first, Qt::CaseInsensitive);
        sp.ParamByName(p.first) = {p.first, qiro::ParamDataTypeOf(value),
                                   isOutput ? qiro::ParamType::InputOutput : qiro::ParamType::Input, value};
    }
    for (const QString &out : outputs) {
        bool given = false;
        for (const auto &p : inputs)
            given = given || p.first.compare(out, Qt::CaseInsensitive) == 0;
        // A pure output has no value to derive a type from, so it is declared as text and callers
        // convert what comes back.
        if (!given)
            sp.ParamByName(out) = {out, ftString, qiro::ParamType::Output, QVariant()};
    }
    sp.ExecProc();
    QVariantMap result;
    // Outputs can be read only after the call; the result's keys keep the spelling of the outputs
    // list.
    for (const QString &out : outputs)
        result.insert(out, sp.ParamByName(out).value);
    return result;
}

QVariant WsCall(const QString &method, const QVariantList &params)
{
    return qiro::masterdata::RegisterSession()->Call(method, params);
}

QVariantMap WsAnswerMap(const QVariant &v)
{
    QVariantMap out;
    // The server's answers arrive as named-value documents.
    if (qiro::holdsDocument(v)) {
        const qiro::NamedValueDocument doc = qiro::documentOf(v);
        // A document that is not an object, such as an array, gives an empty map. If two names
        // differ only in case, the later one replaces the earlier.
        for (int i = 0; doc.isObject() && i < doc.count(); ++i)
            out.insert(doc.name(i).toLower(), doc.value(i));
        return out;
    }
    // An answer that is neither a document nor a map converts to an empty map here, so callers get
    // no entries rather than an error.
    const QVariantMap in = v.toMap();
    for (auto it = in.cbegin(); it != in.cend(); ++it)
        out.insert(it.key().toLower(), it.value());
    return out;
}

int WsLangId()
{
    return qiro::masterdata::RegisterLanguageId();
}

int WsSiteId()
{
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentSiteId() : 0;
}

QList<QVariantMap> WsSiteWorkers()
{
    // The site test is a database function that must return a value for the worker to be listed;
    // "order by 2" sorts by the name column.
    return WsRows(QStringLiteral("select cus_link_id id, cus_link_name name from cus_link where deleted is null and "
                                 "cus_link_name is not null and is_cus_link_site(cus_link_id, :site) is not null "
                                 "order by 2"),
                  {{QStringLiteral("site"), WsSiteId()}});
}

int WsBrandId()
{
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentBrandId() : 0;
}

QString WsBrandName()
{
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->CurrentBrandName() : QString();
}

bool WsSystemHasBrands()
{
    // A brand list of nothing but blanks counts as no brands.
    return Tdata_mod::Instance() && !Tdata_mod::Instance()->SystemBrandsStr().trimmed().isEmpty();
}

int WsHomeDecimals()
{
    // The fallback is 2 rather than 0, so amounts keep two decimals while there is no data module.
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->DefaultCurrencyData().currency_decimal : 2;
}

bool WsFlag(const QString &code)
{
    return Tdata_mod::Instance() && Tdata_mod::Instance()->GetSysParamFlag(code);
}

int WsInt(const QString &code)
{
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->GetSysParamInt(code) : 0;
}

QString WsStr(const QString &code)
{
    return Tdata_mod::Instance() ? Tdata_mod::Instance()->GetSysParamStr(code) : QString();
}

bool WsRight(const QString &right, bool showMessage)
{
    return HasRight(right, showMessage);
}

void WsDenyBoth(const QString &first, const QString &second)
{
    HasRight(first, true);
    HasRight(second, true);
}

void WsMessage(int textId, const QString &text)
{
    AppMessageDlg(GetLangText(textId, text), mtWarning, mbOK);
}

bool WsShowRefusal(const std::exception &error)
{
    const QString message = QString::fromUtf8(error.what());
    const int code = Tdata_mod::ExtractOraErrorCode(message);
    // Oracle reserves -20000 to -20999 for errors raised by the application's own database code,
    // so this number marks a deliberate refusal and not a technical failure.
    if (code != -20900)
        return false;
    Tdata_mod::ShowOraErrorFormatted(message, code, 1000996, QStringLiteral("%s"));
    return true;
}

bool WsAsk(int textId, const QString &text)
{
    // Any answer other than Yes counts as a no.
    return AppMessageDlg(GetLangText(textId, text), mtConfirmation, mbYes | mbNo, mbNo) == mrYes;
}

void WsShowError(QObject *sender, const std::exception &e)
{
    qiro::masterdata::ShowRegisterError(sender, e);
}

TZButton *WsButton(QWidget *parent, const char *name, int textId, const QString &text)
{
    auto *b = new TZButton(GetLangText(textId, text), parent);
    b->setObjectName(QLatin1String(name));
    // In a dialog Qt makes push buttons auto-default, and Enter pressed in an edit would then
    // trigger one of them.
    b->setAutoDefault(false);
    return b;
}

void WsSetRed(QWidget *w, bool red)
{
    QPalette p = w->palette();
    // Edits draw with the Text role and labels with WindowText, so both are set. Going back takes
    // the application's colours, not a colour the widget had before.
    p.setColor(QPalette::Text, red ? QColor(Qt::red) : QApplication::palette().color(QPalette::Text));
    p.setColor(QPalette::WindowText, red ? QColor(Qt::red) : QApplication::palette().color(QPalette::WindowText));
    w->setPalette(p);
}

TZCustomNumEdit *WsNumEdit(QWidget *parent, const char *name, int decimals)
{
    auto *e = new TZCustomNumEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->SetDecimalPlaces(decimals);
    // The wide symmetric range lets negative amounts be entered.
    e->SetMinValue(-1e12);
    e->SetMaxValue(1e12);
    e->SetButtonVisible(false);
    return e;
}

QLineEdit *WsShownEdit(QWidget *parent, const char *name)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(QLatin1String(name));
    e->setReadOnly(true);
    return e;
}

void WsFillCombo(QComboBox *combo, const QList<QVariantMap> &rows, bool withEmpty)
{
    // Clearing and adding rows changes the current index; blocked signals keep handlers from
    // reacting to a half-filled list.
    const QSignalBlocker block(combo);
    combo->clear();
    // The empty row carries id 0, so WsSelect with 0 or a null id finds it.
    if (withEmpty)
        combo->addItem(QString(), 0);
    for (const QVariantMap &r : rows)
        combo->addItem(r.value(QStringLiteral("NAME")).toString(), r.value(QStringLiteral("ID")));
}

void WsSelect(QComboBox *combo, const QVariant &id)
{
    const QSignalBlocker block(combo);
    // findData gives -1 for an unknown id, and the maximum turns that into row 0, the empty row
    // when the list has one.
    combo->setCurrentIndex(std::max(0, combo->findData(id.toInt())));
}

QList<QVariantMap> WsCarTypes(int brandId)
{
    // Brand 0 switches the filter off. Types without a brand are listed for every brand.
    return WsRows(
        QStringLiteral("select cartype_id id, paramsname('CAR_TYPE', :langid, cartype_id) name from car_type "
                       "where deleted is null and (:b = 0 or brand is null or brand = :b) order by 2"),
        {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("b"), brandId}});
}

namespace {
// The number of TWsWait objects alive now, nested ones included.
int wsWaitDepth = 0;
} // namespace

TWsWait::TWsWait(const QString &text)
{
    // The increment comes first in the condition, so it happens even when no window is made, and
    // the destructor's decrement always balances it. Only the outermost object shows a window, so
    // the text of a nested one does not appear.
    if (wsWaitDepth++ > 0 || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    auto *window = new Tfrm_Connecting(QApplication::activeWindow());
    if (window->Label2)
        window->Label2->setText(text);
    // The window is shown without blocking, because the slow work runs in the caller after this
    // constructor returns.
    window->setModal(false);
    window->show();
    m_window = window;
}

TWsWait::~TWsWait()
{
    --wsWaitDepth;
    // Nested objects hold a null pointer here, and deleting null does nothing.
    delete m_window;
}

QIcon WsOriginMark(int origin)
{
    // Each origin is drawn once and then served from this cache, since trees ask for the same few
    // marks for many nodes.
    static QHash<int, QIcon> marks;
    if (const auto it = marks.constFind(origin); it != marks.constEnd())
        return *it;
    static const QColor colours[] = {QColor(0x80, 0x80, 0x80), QColor(0xc0, 0x39, 0x2b), QColor(0x29, 0x80, 0xb9),
                                     QColor(0x8e, 0x44, 0xad), QColor(0x27, 0xae, 0x60), QColor(0xd3, 0x54, 0x00)};
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Origins 0 to 5 have their own colour; any other falls back to the grey of 0 but still shows
    // its number, so 9 is a grey mark with a 9.
    painter.setBrush(colours[origin >= 0 && origin < 6 ? origin : 0]);
    painter.setPen(Qt::NoPen);
    painter.drawRoundedRect(QRectF(0.5, 0.5, 15, 15), 3, 3);
    painter.setPen(Qt::white);
    QFont font = painter.font();
    font.setPixelSize(11);
    font.setBold(true);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 16, 16), Qt::AlignCenter, QString::number(origin));
    // Ends painting before the icon takes the pixmap; otherwise the painter would stay active on
    // it until the function returns.
    painter.end();
    return marks.insert(origin, QIcon(pixmap)).value();
}

bool WsMainWindowShowsBrand()
{
    TMainForm *main = TMainForm::Instance();
    // isHidden tells whether the selector itself was hidden, so the answer stays true while the
    // main window is merely not on screen, where isVisible would say false.
    return main && main->e_brand && !main->e_brand->isHidden();
}

} // namespace qiro::workshop
