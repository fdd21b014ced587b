/*
 * Runs the window where one stored tyre set is taken in or edited, and the small dialog that
 * offers a vehicle's earlier sets. Prepare has the server make a working copy of the voucher, or
 * reopens one, reads it into m_row and locks it. Controls and touch fields write their changes
 * back to m_row; m_loading keeps the handlers quiet while code fills the controls. b_saveTemp
 * sends m_row and the controls to the working copy, and b_saveClick has the server turn that copy
 * into a numbered voucher. A working copy still present when the window is closed without Ok goes
 * through done, which deletes it, sets it aside or keeps the window open.
 */
#include "serviceadmin/tyres/tyrevoucher.h"

#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/znumedit.h"
#include "controls/requiredfield.h"
#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "documents/dot/dotproviders.h"
#include "documents/output/bigquestion.h"
#include "documents/prefixes/prefixchooser.h"
#include "frontoffice/common/frontofficeservices.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/attachments/attachmentframe.h"
#include "masterdata/register/masterregister.h"
#include "parts/common/partsservices.h"
#include "rpc/dataset.h"
#include "rpc/memtable.h"
#include "rpc/rpcdataset.h"
#include "serviceadmin/tyres/tyrelabelprint.h"
#include "serviceadmin/tyres/tyrestoragelist.h"
#include "shell/datamod.h"
#include "vehicles/register/vhcform.h"
#include "workshop/jobsearch.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QStyle>
#include <QDialogButtonBox>
#include <QRegularExpression>
#include <QEvent>
#include <QFocusEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmap>
#include <QPlainTextEdit>
#include <QValidator>
#include <QProxyStyle>
#include <QStyleOption>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <cmath>

using namespace qiro::serviceadmin;
using qiro::masterdata::RunRegisterProc;
using qiro::masterdata::SetRegisterParam;

namespace {

// The literals in this file carry accented letters in UTF-8, so they are decoded as UTF-8 before
// they go to the language lookup.
QString tyvText(int id, const char *text)
{
    return GetLangText(id, QString::fromUtf8(text));
}

// Ids use 0 for "none", while the stored procedures get NULL for it: 17 goes out as 17, whereas 0,
// a negative number or a value that is no number goes out as NULL.
QVariant nullWhenBelow1(const QVariant &v)
{
    return v.toInt() > 0 ? QVariant(v.toInt()) : QVariant();
}

// Unlike nullWhenBelow1 this keeps zero, because 0 wheel nuts is an entered count and an empty
// value is not. A fractional value is rounded: 2.6 becomes 3.
QVariant intOrNull(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(qRound(v.toDouble()));
}

// An unmeasured wheel is sent as NULL and a wheel measured at 0 as 0.0, so the two stay apart on
// the server.
QVariant floatOrNull(const QVariant &v)
{
    return v.isNull() || v.toString().isEmpty() ? QVariant() : QVariant(v.toDouble());
}

// The combo's current register id (0 when none).
int comboId(const QComboBox *box)
{
    return box->currentIndex() >= 0 ? box->currentData().toInt() : 0;
}

// An id that the combo does not hold gives -1 from findData, so the combo ends up empty instead of
// keeping its former choice. Setting the index from code does not emit activated, so lookupChanged
// does not run from here.
void selectId(QComboBox *box, int id)
{
    box->setCurrentIndex(id > 0 ? box->findData(id) : -1);
}

// Writes a depth in the form that TDepthValidator accepts and depthOf reads back. With a comma as
// separator 7 becomes "7,0"; a missing value becomes an empty text, which stands for "not
// measured" in the whole window.
QString depthText(const QVariant &v)
{
    if (v.isNull() || v.toString().isEmpty())
        return QString();
    return QString::number(v.toDouble(), 'f', 1).replace(u'.', TFormatSettings::Current().DecimalSeparator);
}

// A tread depth in millimetres: at most two whole digits and one decimal. Both the comma
// and the point type the session's decimal separator, as in every number field.
class TDepthValidator : public QValidator
{
public:
    using QValidator::QValidator;
    // The text is changed in place, one character for one, so the cursor position stays right.
    // There is no Intermediate answer: whatever fits the pattern may stand while typing, so "",
    // "7," and "12,5" are accepted, while "123" and "7,55" are refused at the key that makes them
    // so.
    State validate(QString &input, int &) const override
    {
        const QChar sep = TFormatSettings::Current().DecimalSeparator;
        for (QChar &c : input)
            if (c == u',' || c == u'.')
                c = sep;
        static const QRegularExpression shape(QStringLiteral("^\\d{0,2}(?:[.,]\\d?)?$"));
        return shape.match(input).hasMatch() ? Acceptable : Invalid;
    }
};

// An empty result means "not measured", which the axle rule, the checks and the save treat
// differently from a measured 0. The text is read with a point whatever the session's separator
// is: "7,5" becomes 7.5. A lone separator passes the validator but is no number, so it also counts
// as not measured.
std::optional<double> depthOf(const QLineEdit *e)
{
    const QString t = e->text().trimmed();
    if (t.isEmpty())
        return std::nullopt;
    bool ok = false;
    const double d = QLocale::c().toDouble(QString(t).replace(u',', u'.'), &ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

QColor colourOf(TTyreDepthColour c)
{
    switch (c) {
    case TTyreDepthColour::Lime:
        return QColor(0, 255, 0);
    case TTyreDepthColour::Yellow:
        return QColor(255, 255, 0);
    case TTyreDepthColour::Red:
        return QColor(255, 0, 0);
    // White leaves through the last return, so the function has a result on each path; an enum
    // value without a case of its own would also paint white.
    case TTyreDepthColour::White:
        break;
    }
    return QColor(255, 255, 255);
}

// The register behind each combo of the window.
struct TComboRegister
{
    // A pointer to member rather than to a widget, so one constant table serves whichever window
    // instance applies it with this->*.
    QComboBox *Tgumitarolas_biz_frm::*box;
    TTyreRegister reg;
    const char *idColumn;
    const char *nameColumn;
};

// Brand and size stand here twice, since both axles choose from the same register but write to
// their own columns: suffix 1 for the front, 2 for the rear. The id column is what b_saveTemp
// sends; the name column fills the touch field. The worker has no line here and is handled
// separately wherever this table is walked.
const TComboRegister comboRegisters[] = {
    {&Tgumitarolas_biz_frm::dbc_tires_brand, trBrand, "TIRE_BRAND_ID_1", "TIRE_BRAND_1"},
    {&Tgumitarolas_biz_frm::dbc_tires_size, trSize, "TIRE_SIZE_ID_1", "TIRE_SIZE_1"},
    {&Tgumitarolas_biz_frm::dbc_tires_brand2, trBrand, "TIRE_BRAND_ID_2", "TIRE_BRAND_2"},
    {&Tgumitarolas_biz_frm::dbc_tires_size2, trSize, "TIRE_SIZE_ID_2", "TIRE_SIZE_2"},
    {&Tgumitarolas_biz_frm::dbc_tires_type, trType, "TIRE_TYPE_ID", "TIRE_TYPE"},
    {&Tgumitarolas_biz_frm::dbc_tires_unit, trUnit, "TIRE_UNIT_ID", "TIRE_UNIT"},
    {&Tgumitarolas_biz_frm::dbc_tires_load, trLoad, "TIRE_LOAD_ID", "TIRE_LOAD"},
    {&Tgumitarolas_biz_frm::dbc_tires_speed, trSpeed, "TIRE_SPEED_ID", "TIRE_SPEED"},
};

// The touch field standing for each lookup, the register it chooses from (the workers
// after the six registers) and the label that captions its chooser.
struct TTouchField
{
    QLineEdit *Tgumitarolas_biz_frm::*field;
    QComboBox *Tgumitarolas_biz_frm::*box;
    // Index into m_tables: a TTyreRegister value for the registers, kWorkerTable for the workers.
    int table;
    int labelId;
    const char *label;
};

// Must stay equal to trCount, because the workers' table follows directly after the registers 0 to
// 5 in m_tables. A register added to the enum would need this number raised as well, or it would
// share its place with the workers.
constexpr int kWorkerTable = 6;

// The one link between a combo and its touch field, read in both directions by touchFieldOf and
// lookupOf. A lookup missing here would have no touch field to show and would not be switched by
// applyLook.
const TTouchField touchFields[] = {
    {&Tgumitarolas_biz_frm::e_tire_brand, &Tgumitarolas_biz_frm::dbc_tires_brand, trBrand, 1094614, "Brand:"},
    {&Tgumitarolas_biz_frm::e_tire_size, &Tgumitarolas_biz_frm::dbc_tires_size, trSize, 1094615, "Size:"},
    {&Tgumitarolas_biz_frm::e_tire_brand2, &Tgumitarolas_biz_frm::dbc_tires_brand2, trBrand, 1094614, "Brand:"},
    {&Tgumitarolas_biz_frm::e_tire_size2, &Tgumitarolas_biz_frm::dbc_tires_size2, trSize, 1094615, "Size:"},
    {&Tgumitarolas_biz_frm::e_tire_type, &Tgumitarolas_biz_frm::dbc_tires_type, trType, 1094618, "Type:"},
    {&Tgumitarolas_biz_frm::e_tire_unit, &Tgumitarolas_biz_frm::dbc_tires_unit, trUnit, 1094619, "Unit :"},
    {&Tgumitarolas_biz_frm::e_load_code, &Tgumitarolas_biz_frm::dbc_tires_load, trLoad, 1094620, "Load:"},
    {&Tgumitarolas_biz_frm::e_speed_index, &Tgumitarolas_biz_frm::dbc_tires_speed, trSpeed, 1094621, "Speed:"},
    {&Tgumitarolas_biz_frm::e_worker, &Tgumitarolas_biz_frm::dbc_worker, kWorkerTable, 1094622, "Worker"},
};

// The 32-pixel pictures of a print flag: 0 for empty, 1 for "y", 3 for "n".
QPixmap flagPicture(const QString &flag)
{
    const int image = flag == u"y" ? 1 : flag == u"n" ? 3 : 0;
    QPixmap pix(32, 32);
    pix.fill(Qt::transparent);
    QPainter p(&pix);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(66, 89, 104), 2));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 2, 28, 28), 4, 4);
    if (image == 1) {
        p.setPen(QPen(QColor(0, 150, 0), 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygonF({QPointF(8, 16), QPointF(14, 23), QPointF(25, 9)}));
    } else if (image == 3) {
        p.setPen(QPen(QColor(200, 0, 0), 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(9, 9), QPointF(23, 23));
        p.drawLine(QPointF(23, 9), QPointF(9, 23));
    }
    // Painting is ended before the pixmap is altered and returned, since a pixmap should not be
    // changed or copied while a painter is still active on it.
    p.end();
    pix.setDevicePixelRatio(1);
    return pix;
}

// The desktop look's combo boxes: a drop-down button 17 pixels wide.
class TNarrowComboStyle : public QProxyStyle
{
public:
    // Widens or narrows the arrow from its left side and gives the rest to the text. With the
    // arrow's right edge at 119 the button spans 103 to 119, which is 17 pixels, and the text
    // field ends at 102, so the two meet without gap or overlap.
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget) const override
    {
        QRect r = QProxyStyle::subControlRect(control, option, sub, widget);
        if (control != CC_ComboBox)
            return r;
        // The base class is asked here, not this override, so both branches measure from the
        // platform style's own arrow and the call does not recurse.
        const QRect arrow = QProxyStyle::subControlRect(control, option, SC_ComboBoxArrow, widget);
        if (sub == SC_ComboBoxArrow)
            r.setLeft(arrow.right() + 1 - kButtonWidth);
        else if (sub == SC_ComboBoxEditField)
            r.setRight(arrow.right() - kButtonWidth);
        return r;
    }

private:
    static constexpr int kButtonWidth = 17;
};

// Front left, front right, rear left, rear right: the same order as depthEdit, the TTyreDepths
// entries and the edits built in the constructor. The index is the wheel's number, so a change of
// order has to be made in all of them together.
const char *const depthColumns[4] = {"TIRE_STATE_FL", "TIRE_STATE_FR", "TIRE_STATE_RL", "TIRE_STATE_RR"};

// Copies the row out of the dataset, so it outlives closing or reusing the query. The keys are
// upper-cased because the rest of the window looks columns up by upper-case names. A closed or
// empty dataset gives an empty map, which openRow takes as "no such voucher".
QVariantMap firstRowOf(TDataSet &q)
{
    QVariantMap row;
    if (!q.Active() || q.IsEmpty())
        return row;
    q.First();
    for (int i = 0; i < q.FieldCount(); ++i)
        row.insert(q.Fields(i)->FieldName().toUpper(), q.Fields(i)->Value());
    return row;
}

} // namespace

// Builds the widgets and connects them, but reads no voucher; the window is of use only after
// Prepare has returned true. The widgets of both looks are created here, and applyLook later shows
// one set of them.
Tgumitarolas_biz_frm::Tgumitarolas_biz_frm(Tgumitarolas_frm *owner) : TZForm(owner), m_list(owner)
{
    setObjectName(QStringLiteral("gumitarolas_biz_frm"));
    setWindowTitle(tyvText(1011945, "Gumi tárolás"));
    mem_voucher = std::make_unique<TZRpcClientDBQuery>();
    mem_voucher->Name = QStringLiteral("mem_voucher");
    mem_voucher->SetSession(qiro::masterdata::RegisterSession());

    auto *page = new QVBoxLayout(this);
    Pages = new QTabWidget(this);
    Pages->setObjectName(QStringLiteral("Pages"));
    ts_details = new QWidget(Pages);
    ts_attachments = new QWidget(Pages);
    Pages->addTab(ts_details, tyvText(1094601, "Voucher details"));
    Pages->addTab(ts_attachments, tyvText(1094602, "Attachments"));
    page->addWidget(Pages, 1);

    const auto edit = [this](const char *name, bool readOnly = false) {
        auto *e = new QLineEdit(ts_details);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };
    const auto combo = [this](const char *name) {
        auto *c = new QComboBox(ts_details);
        c->setObjectName(QLatin1String(name));
        return c;
    };
    // In a dialog push buttons are auto-default, so Enter in an edit field could press one of
    // them. Switching that off keeps Enter from saving or closing by surprise.
    const auto button = [this](const char *name, int id, const char *text) {
        auto *b = new QPushButton(tyvText(id, text), this);
        b->setObjectName(QLatin1String(name));
        b->setAutoDefault(false);
        return b;
    };
    // The range also bounds values set from code: a spin box clamps what lies outside 0 to 999.
    const auto spin = [this](const char *name) {
        auto *s = new QSpinBox(ts_details);
        s->setObjectName(QLatin1String(name));
        s->setRange(0, 999);
        return s;
    };

    auto *grid = new QGridLayout(ts_details);
    ce_lic_plate_num = edit("ce_lic_plate_num");
    b_plate = button("b_plate", 0, "...");
    eb_vin = edit("eb_vin", true);
    b_vin = button("b_vin", 0, "...");
    ce_cartype_desc = edit("ce_cartype_desc", true);
    e_prefix = edit("e_prefix");
    e_prefix->setEnabled(false);
    cb_gumi = combo("cb_gumi");
    btn_car_history = button("btn_car_history", 1094603, "Jármű javításai");
    btn_car_history->setEnabled(false);
    int r = 0;
    grid->addWidget(new QLabel(tyvText(1094604, "Regist.num"), ts_details), r, 0);
    auto *plateRow = new QHBoxLayout;
    plateRow->addWidget(ce_lic_plate_num);
    plateRow->addWidget(b_plate);
    grid->addLayout(plateRow, r, 1);
    grid->addWidget(new QLabel(tyvText(1094605, "Voucher number"), ts_details), r, 2);
    grid->addWidget(e_prefix, r, 3);
    ++r;
    grid->addWidget(new QLabel(tyvText(1094606, "Vin number"), ts_details), r, 0);
    auto *vinRow = new QHBoxLayout;
    vinRow->addWidget(eb_vin);
    vinRow->addWidget(b_vin);
    grid->addLayout(vinRow, r, 1);
    grid->addWidget(new QLabel(tyvText(1094607, "Modell"), ts_details), r, 2);
    grid->addWidget(ce_cartype_desc, r, 3);
    ++r;
    pg_customers = new QTabWidget(ts_details);
    // The widget pointers come in by reference, so the lambda sets the window's members while it
    // builds the tab. The fields are disabled because the customers follow from the chosen vehicle
    // and are not typed.
    const auto customerTab = [this](const char *title, int id, QLineEdit *&name, QPlainTextEdit *&memo, const char *n,
                                    const char *m) {
        auto *w = new QWidget(pg_customers);
        auto *f = new QFormLayout(w);
        name = new QLineEdit(w);
        name->setObjectName(QLatin1String(n));
        name->setEnabled(false);
        memo = new QPlainTextEdit(w);
        memo->setObjectName(QLatin1String(m));
        memo->setEnabled(false);
        memo->setMaximumHeight(48);
        f->addRow(tyvText(1094608, "Name"), name);
        f->addRow(tyvText(1094609, "Address"), memo);
        pg_customers->addTab(w, tyvText(id, title));
    };
    customerTab("Payer", 1094610, ce_payer, m_payer, "ce_payer", "m_payer");
    customerTab("Owner", 1094611, ce_owner, m_owner, "ce_owner", "m_owner");
    customerTab("Order", 1094612, ce_order, m_order, "ce_order", "m_order");
    grid->addWidget(pg_customers, r, 0, 1, 3);
    grid->addWidget(btn_car_history, r, 3, Qt::AlignTop);
    ++r;

    auto *depthBox = new QGroupBox(tyvText(1094613, "Profilmélység ellenőrzés"), ts_details);
    auto *dg = new QGridLayout(depthBox);
    const char *depthNames[4] = {"ce_tire_depth_fl", "ce_tire_depth_fr", "ce_tire_depth_rl", "ce_tire_depth_rr"};
    const char *depthLabels[4] = {"FL", "FR", "RL", "RR"};
    // Addresses of the members, so the loop can both create the edits and store them. The index
    // gives the place as well: i = 2, rear left, lands in row 2 / 2 = 1 with its label in column 0
    // and its edit in column 1.
    QLineEdit **depthEdits[4] = {&ce_tire_depth_fl, &ce_tire_depth_fr, &ce_tire_depth_rl, &ce_tire_depth_rr};
    for (int i = 0; i < 4; ++i) {
        auto *e = new QLineEdit(depthBox);
        e->setObjectName(QLatin1String(depthNames[i]));
        e->setValidator(new TDepthValidator(e));
        // A key that is no depth is refused with a word, not dropped unseen.
        WatchNumberInput(e);
        e->setAutoFillBackground(true);
        *depthEdits[i] = e;
        dg->addWidget(new QLabel(QLatin1String(depthLabels[i]), depthBox), i / 2, (i % 2) * 2);
        dg->addWidget(e, i / 2, (i % 2) * 2 + 1);
        // textChanged also fires for texts set by code, which frontLeftLeft relies on: the depths
        // it fills in reach m_row through this handler.
        connect(e, &QLineEdit::textChanged, this, [this, i] { depthChanged(i); });
    }
    // Leaving the front left wheel starts the filling of the others, so of the four depth edits
    // this one alone is watched by the event filter.
    ce_tire_depth_fl->installEventFilter(this);
    grid->addWidget(depthBox, r, 0, 1, 4);
    ++r;

    dbc_tires_brand = combo("dbc_tires_brand");
    dbc_tires_size = combo("dbc_tires_size");
    dbc_tires_brand2 = combo("dbc_tires_brand2");
    dbc_tires_size2 = combo("dbc_tires_size2");
    dbc_tires_type = combo("dbc_tires_type");
    dbc_tires_unit = combo("dbc_tires_unit");
    dbc_tires_load = combo("dbc_tires_load");
    dbc_tires_speed = combo("dbc_tires_speed");
    dbc_worker = combo("dbc_worker");
    add_brand = button("add_brand", 0, "+");
    add_size = button("add_size", 0, "+");
    add_load = button("add_load", 0, "+");
    add_speed = button("add_speed", 0, "+");
    // Each lookup shares its place with its touch field; the look shows one of them.
    const auto field = [this](QComboBox *box, QLineEdit *&touch, const char *name) {
        // The combo was created with ts_details as its parent and moves into a holder together
        // with its touch field, so whichever of the two is hidden leaves no gap. The touch field
        // is read-only but takes focus, so it can be reached by Tab and opened by key; its events
        // come through eventFilter.
        auto *holder = new QWidget(ts_details);
        auto *h = new QHBoxLayout(holder);
        h->setContentsMargins(0, 0, 0, 0);
        touch = new QLineEdit(holder);
        touch->setObjectName(QLatin1String(name));
        touch->setReadOnly(true);
        touch->setFocusPolicy(Qt::StrongFocus);
        touch->setMinimumHeight(36);
        touch->installEventFilter(this);
        box->setParent(holder);
        h->addWidget(box);
        h->addWidget(touch);
        return holder;
    };
    // One pair of "+" buttons, placed in the front box, serves both axles, because a value added
    // to the brand or size register appears in the front and rear combos alike.
    const auto axle = [&](const char *title, int id, QWidget *brand, QWidget *size, bool plus) {
        auto *box = new QGroupBox(tyvText(id, title), ts_details);
        auto *f = new QGridLayout(box);
        f->addWidget(new QLabel(tyvText(1094614, "Brand:"), box), 0, 0);
        f->addWidget(brand, 0, 1);
        f->addWidget(new QLabel(tyvText(1094615, "Size:"), box), 1, 0);
        f->addWidget(size, 1, 1);
        if (plus) {
            f->addWidget(add_brand, 0, 2);
            f->addWidget(add_size, 1, 2);
        }
        return box;
    };
    grid->addWidget(axle("Front", 1094616, field(dbc_tires_brand, e_tire_brand, "e_tire_brand"),
                         field(dbc_tires_size, e_tire_size, "e_tire_size"), true),
                    r, 0, 1, 2);
    grid->addWidget(axle("Rear", 1094617, field(dbc_tires_brand2, e_tire_brand2, "e_tire_brand2"),
                         field(dbc_tires_size2, e_tire_size2, "e_tire_size2"), false),
                    r, 2, 1, 2);
    ++r;
    auto *more = new QGridLayout;
    lb_type = new QLabel(tyvText(1094618, "Type:"), ts_details);
    lb_unit = new QLabel(tyvText(1094619, "Unit :"), ts_details);
    more->addWidget(lb_type, 0, 0);
    more->addWidget(field(dbc_tires_type, e_tire_type, "e_tire_type"), 0, 1);
    more->addWidget(lb_unit, 0, 2);
    more->addWidget(field(dbc_tires_unit, e_tire_unit, "e_tire_unit"), 0, 3);
    more->addWidget(new QLabel(tyvText(1094620, "Load:"), ts_details), 1, 0);
    auto *loadRow = new QHBoxLayout;
    loadRow->addWidget(field(dbc_tires_load, e_load_code, "e_load_code"), 1);
    loadRow->addWidget(add_load);
    more->addLayout(loadRow, 1, 1);
    more->addWidget(new QLabel(tyvText(1094621, "Speed:"), ts_details), 1, 2);
    auto *speedRow = new QHBoxLayout;
    speedRow->addWidget(field(dbc_tires_speed, e_speed_index, "e_speed_index"), 1);
    speedRow->addWidget(add_speed);
    more->addLayout(speedRow, 1, 3);
    more->addWidget(new QLabel(tyvText(1094622, "Worker"), ts_details), 2, 0);
    more->addWidget(field(dbc_worker, e_worker, "e_worker"), 2, 1);
    e_wheel_covers = spin("e_wheel_covers");
    e_center_cap = spin("e_center_cap");
    e_wheel_nuts = spin("e_wheel_nuts");
    more->addWidget(new QLabel(tyvText(1094623, "Wheel cover (pcs)"), ts_details), 3, 0);
    more->addWidget(e_wheel_covers, 3, 1);
    more->addWidget(new QLabel(tyvText(1094624, "Center cap (pcs)"), ts_details), 3, 2);
    more->addWidget(e_center_cap, 3, 3);
    more->addWidget(new QLabel(tyvText(1094625, "Wheel nuts (pcs)"), ts_details), 4, 0);
    more->addWidget(e_wheel_nuts, 4, 1);
    grid->addLayout(more, r, 0, 1, 4);
    ++r;
    ne_q = spin("ne_q");
    e_locator = edit("e_locator");
    e_locator->setMaxLength(10);
    e_memo = new QPlainTextEdit(ts_details);
    e_memo->setObjectName(QStringLiteral("e_memo"));
    e_memo->setMaximumHeight(60);
    lb_gumi = new QLabel(tyvText(1094626, "Gumi típusa"), ts_details);
    grid->addWidget(lb_gumi, r, 0);
    grid->addWidget(cb_gumi, r, 1);
    grid->addWidget(new QLabel(tyvText(1094627, "Quantity"), ts_details), r, 2);
    grid->addWidget(ne_q, r, 3);
    ++r;
    grid->addWidget(new QLabel(tyvText(1094628, "Locator"), ts_details), r, 0);
    grid->addWidget(e_locator, r, 1);
    ++r;
    grid->addWidget(new QLabel(tyvText(1094629, "Megjegyzés"), ts_details), r, 0);
    grid->addWidget(e_memo, r, 1, 1, 3);
    ++r;
    ch_auto_print = new QCheckBox(tyvText(1094630, "Print after write"), ts_details);
    ch_auto_print->setObjectName(QStringLiteral("ch_auto_print"));
    ch_print_labels = new QCheckBox(tyvText(1094631, "Print labels after write"), ts_details);
    ch_print_labels->setObjectName(QStringLiteral("ch_print_labels"));
    // Builds a checkbox and beside it a picture with a label for the same flag; applyLook shows
    // the one or the other. Both ways of clicking end in flagClick, so the flag has a single place
    // where it changes.
    const auto toggle = [this](QCheckBox *check, QLabel *&picture, QLabel *&label, const char *name,
                               const char *labelName) {
        auto *row = new QHBoxLayout;
        picture = new QLabel(ts_details);
        picture->setObjectName(QLatin1String(name));
        picture->setPixmap(flagPicture(QString()));
        picture->installEventFilter(this);
        label = new QLabel(check->text(), ts_details);
        label->setObjectName(QLatin1String(labelName));
        label->installEventFilter(this);
        row->addWidget(check);
        row->addWidget(picture);
        row->addWidget(label);
        row->addStretch(1);
        return row;
    };
    grid->addLayout(toggle(ch_auto_print, img_auto_print, lb_auto_print, "img_auto_print", "lb_auto_print"), r, 0, 1, 2);
    grid->addLayout(toggle(ch_print_labels, img_print_labels, lb_print_labels, "img_print_labels", "lb_print_labels"),
                    r, 2, 1, 2);
    connect(ch_auto_print, &QCheckBox::clicked, this, [this] { flagClick(0); });
    connect(ch_print_labels, &QCheckBox::clicked, this, [this] { flagClick(1); });

    auto *buttons = new QHBoxLayout;
    b_labels = button("b_labels", 1094632, "Print Labels");
    b_contract = button("b_contract", 1094633, "Print contract");
    b_save = button("b_save", 1094634, "Save");
    b_ok = button("b_ok", 1094635, "Ok");
    b_close = button("b_close", 1094636, "Close");
    b_labels->setEnabled(false);
    b_contract->setEnabled(false);
    buttons->addWidget(b_labels);
    buttons->addWidget(b_contract);
    buttons->addStretch();
    for (QPushButton *b : {b_save, b_ok, b_close})
        buttons->addWidget(b);
    page->addLayout(buttons);

    connect(b_plate, &QPushButton::clicked, this, [this] { chooseVehicle(); });
    connect(b_vin, &QPushButton::clicked, this, [this] { chooseVehicle(); });
    ce_lic_plate_num->installEventFilter(this);
    connect(ce_lic_plate_num, &QLineEdit::textEdited, this, [this](const QString &t) {
        // A typed plate no longer names the chosen vehicle.
        const int pos = ce_lic_plate_num->cursorPosition();
        // setText moves the cursor to the end, so the position is taken before and put back after;
        // otherwise typing in the middle of a plate would jump to its end after one letter.
        ce_lic_plate_num->setText(t.toUpper());
        ce_lic_plate_num->setCursorPosition(pos);
        // With the guid gone, leaving the plate field opens the vehicle chooser, and check_datas
        // refuses the voucher until a vehicle has been picked again.
        m_carGuid.clear();
        m_carId = 0;
        btn_car_history->setEnabled(false);
    });
    connect(e_locator, &QLineEdit::textEdited, this, [this](const QString &t) {
        const int pos = e_locator->cursorPosition();
        e_locator->setText(t.toUpper());
        e_locator->setCursorPosition(pos);
    });
    for (const TComboRegister &c : comboRegisters) {
        QComboBox *box = this->*c.box;
        // activated comes from the user's choice and not from setCurrentIndex, so filling the
        // combos from the row or the registers does not write back to m_row.
        connect(box, &QComboBox::activated, this, [this, box] { lookupChanged(box); });
    }
    connect(dbc_worker, &QComboBox::activated, this, [this] { lookupChanged(dbc_worker); });
    connect(cb_gumi, &QComboBox::activated, this, [this] { m_row[QStringLiteral("ART_ID")] = comboId(cb_gumi); });
    const std::pair<QSpinBox *, const char *> counts[] = {
        {e_wheel_covers, "WHEEL_COVERS"}, {e_center_cap, "CENTER_CAPS"}, {e_wheel_nuts, "WHEEL_NUTS"}, {ne_q, "QUANTITY"}};
    for (const auto &[box, column] : counts) {
        const QString name = QLatin1String(column);
        // valueChanged, unlike activated, fires for setValue too, hence the m_loading test:
        // without it, showing a row would write the shown counts back over it.
        connect(box, &QSpinBox::valueChanged, this, [this, name](int v) {
            if (!m_loading)
                m_row[name] = v;
        });
    }
    connect(add_brand, &QPushButton::clicked, this, [this] { add_list_item(trBrand); });
    connect(add_size, &QPushButton::clicked, this, [this] { add_list_item(trSize); });
    connect(add_load, &QPushButton::clicked, this, [this] { add_list_item(trLoad); });
    connect(add_speed, &QPushButton::clicked, this, [this] { add_list_item(trSpeed); });
    connect(btn_car_history, &QPushButton::clicked, this, [this] { btn_car_historyClick(); });
    connect(b_save, &QPushButton::clicked, this, [this] { b_saveClick(); });
    connect(b_ok, &QPushButton::clicked, this, [this] { b_okClick(); });
    connect(b_close, &QPushButton::clicked, this, [this] { reject(); });
    connect(b_labels, &QPushButton::clicked, this, [this] { b_labelsClick(); });
    connect(b_contract, &QPushButton::clicked, this, [this] { b_contractClick(); });
    connect(Pages, &QTabWidget::currentChanged, this, [this](int i) { pageChanged(i); });
}

Tgumitarolas_biz_frm::~Tgumitarolas_biz_frm() = default;

// The wheel number runs from 0 to 3 in the order of depthColumns and is not checked here.
QLineEdit *Tgumitarolas_biz_frm::depthEdit(int wheel) const
{
    QLineEdit *const edits[4] = {ce_tire_depth_fl, ce_tire_depth_fr, ce_tire_depth_rl, ce_tire_depth_rr};
    return edits[wheel];
}

TTyreDepths Tgumitarolas_biz_frm::depths() const
{
    TTyreDepths d;
    for (int i = 0; i < 4; ++i)
        d[i] = depthOf(depthEdit(i));
    return d;
}

// Keeps the current choice by its id, not its position, since a value added to the register may
// move the others. If the id is no longer among the rows, the combo is left without a choice.
void Tgumitarolas_biz_frm::fillCombo(QComboBox *box, const QList<TTyreRegisterRow> &rows)
{
    const int current = comboId(box);
    box->clear();
    for (const TTyreRegisterRow &row : rows)
        box->addItem(row.description, row.id);
    // Adding to an empty combo makes its first item current, so the former choice has to be set
    // again here. With no former choice the index goes back to -1; otherwise the first register
    // value would look chosen.
    selectId(box, current);
}

// Takes a fresh copy of what the list window holds: the rows fill the combos for the desktop look
// and, with their codes, one memory table per register and one for the workers for the touch
// chooser. It runs in Prepare and again after a register value was added; choices already made
// survive through fillCombo.
void Tgumitarolas_biz_frm::copyRegisters()
{
    for (const TComboRegister &c : comboRegisters)
        fillCombo(this->*c.box, m_list->Register(c.reg));
    fillCombo(dbc_worker, m_list->Workers());
    fillCombo(cb_gumi, m_list->Articles());
    for (int t = 0; t <= kWorkerTable; ++t) {
        auto table = std::make_unique<TZMemTable>();
        table->FieldDefs().Add(QStringLiteral("ID"), ftInteger);
        table->FieldDefs().Add(QStringLiteral("CODE"), ftString, 100);
        table->FieldDefs().Add(QStringLiteral("DESCRIPTION"), ftString, 200);
        table->FieldDefs().Add(QStringLiteral("STATCODETYPE_ID"), ftInteger);
        table->FieldDefs().Add(QStringLiteral("CHK_BOX"), ftString, 1);
        table->Open();
        const bool workers = t == kWorkerTable;
        // Workers are no statcodes, so their rows carry NULL as type and the list is not asked for
        // a type id.
        const int type = workers ? 0 : m_list->RegisterTypeId(TTyreRegister(t));
        for (const TTyreRegisterRow &row : workers ? m_list->Workers() : m_list->Register(TTyreRegister(t)))
            table->AppendRecord({row.id, row.code, row.description, workers ? QVariant() : QVariant(type),
                                 QStringLiteral("n")});
        m_tables[t] = std::move(table);
    }
}

// Opens the window's voucher in one of three ways: a new set when both ids are below 1, a stored
// voucher by voucherId, or an unfinished working copy by tempHeadId. It returns false, and the
// window is then not shown, when the data module or the list is absent, no prefix is chosen, the
// server makes no copy, the row cannot be read or the lock is refused.
bool Tgumitarolas_biz_frm::Prepare(const TTyreVoucherArgs &args)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || !m_list)
        return false;
    // Stays on until the window is completely filled, so the change handlers neither write to
    // m_row nor open choosers on the way.
    m_loading = true;
    copyRegisters();
    const QString country = dm->DefaultCountryData().country_code_iso_code;
    // Save is a separate button for these two countries. Elsewhere it is hidden but stays enabled,
    // and b_okClick looks at the enabled state, so Ok saves there as well.
    b_save->setVisible(country == u"SK" || country == u"CZ");
    // isHidden tells whether the button itself was hidden. isVisible would also be false while its
    // window is not on the screen, as when the list serves as a hidden owner.
    const bool labels = m_list->b_labels && !m_list->b_labels->isHidden();
    b_labels->setVisible(labels);
    ch_print_labels->setVisible(labels);
    m_details = dm->GetSysParamFlag(QStringLiteral("gumi_storage_details"));
    m_touch = dm->GetSysParamFlag(QStringLiteral("gumi_storage_look"));
    // The touch look's fields type through the on-screen keyboards.
    if (m_touch)
        TFrontOfficeServices::CreateChecklistDataModule();
    m_voucherId = args.voucherId;
    m_tempId = args.tempHeadId;
    QString prefix;
    if (m_voucherId <= 0 && m_tempId <= 0) {
        m_new = true;
        TPrefixFilter filter;
        filter.prefixGroup = 4;
        filter.direction = 1;
        filter.movementTypes = QStringLiteral("(20)");
        TPrefixChoice choice;
        prefix = ChoosePrefixEx(filter, choice);
        // Without a prefix nothing could number the set: no working copy is made.
        if (prefix.isEmpty())
            return false;
        // A prefix marked for automatic printing presets the print flags; the user can still
        // switch them off before pressing Ok. The label flag is set only where labels are offered,
        // since its checkbox would be hidden otherwise.
        if (choice.autoprint) {
            setFlag(0, QStringLiteral("y"));
            if (labels)
                setFlag(1, QStringLiteral("y"));
        }
        e_prefix->setText(prefix);
        ce_lic_plate_num->setText(args.plate);
        m_carGuid = args.carGuid;
        m_carId = args.carId;
        ce_cartype_desc->setText(args.model);
        eb_vin->setText(args.vin);
        e_locator->setText(args.locator);
        selectId(cb_gumi, args.artId);
        ne_q->setValue(0);
        ce_payer->setText(args.payerName);
        m_payer->setPlainText(args.payerAddress);
        ce_owner->setText(args.ownerName);
        m_owner->setPlainText(args.ownerAddress);
        ce_order->setText(args.ordererName);
        m_order->setPlainText(args.ordererAddress);
        // These ids are put in m_row before the working copy is read, so they can serve as
        // defaults after openRow has laid the copy's columns over them.
        m_row[QStringLiteral("PAYER")] = args.payerId;
        m_row[QStringLiteral("OWNER")] = args.ownerId;
        m_row[QStringLiteral("CONTACT_CUS_ID")] = args.ordererId;
    }
    // Both a new and a stored voucher get a working copy made by the server here; a reopened one
    // already has its own and must keep it, as it holds what was entered before.
    if (m_tempId <= 0) {
        try {
            const QVariantMap out = RunRegisterProc(QStringLiteral("read_gumitarolas_voucher"),
                                                    {{QStringLiteral("pvoucher_id"), m_voucherId},
                                                     {QStringLiteral("pprefix"), prefix.isEmpty() ? QVariant() : prefix},
                                                     {QStringLiteral("puser"), dm->LoggedUserData().id}},
                                                    {QStringLiteral("tempid")});
            m_tempId = out.value(QStringLiteral("tempid")).toInt();
        } catch (const std::exception &e) {
            AppMessageDlg(tyvText(1001098, "Adatbázis hiba!") + u' ' + QString::fromUtf8(e.what()), mtError, mbOK);
            return false;
        }
    }
    // The copy is taken now because openRow overwrites equal column names in m_row. For a new set
    // it holds the payer, owner and orderer ids of the caller; otherwise it is not used.
    const QVariantMap defaults = m_row;
    if (!openRow(m_tempId, 0))
        return false;
    if (m_new) {
        // The list's defaults stand where the empty copy has nothing.
        for (auto it = defaults.begin(); it != defaults.end(); ++it)
            if (m_row.value(it.key()).toInt() <= 0)
                m_row[it.key()] = it.value();
        // For a new set the controls already show the caller's values, so the row is completed
        // from them. fillFromRow is left out on purpose in this branch: it would put the fresh
        // copy's locator, article and depths over what the caller gave.
        m_row[QStringLiteral("CAR_ID")] = m_carId;
        m_row[QStringLiteral("CAR_GUID")] = m_carGuid;
        m_row[QStringLiteral("ART_ID")] = comboId(cb_gumi);
        m_row[QStringLiteral("LOCATION")] = e_locator->text();
        m_row[QStringLiteral("PREFIX")] = prefix;
    } else {
        fillFromRow();
    }
    // The lock is keyed on the working copy, not on the voucher, and is taken after the row was
    // shown because e_prefix then holds the text that goes with it.
    if (!dm->LockRecord(QStringLiteral("MOVE_TEMP_HEAD"), m_tempId, e_prefix->text(),
                        tyvText(1003455, "Gumi tárolás"))) {
        // The copy made for this window is of no use to anyone.
        if (args.tempHeadId <= 0)
            dm->DeleteMoveTemp(m_tempId, 0, 0, 0);
        m_tempId = 0;
        return false;
    }
    m_locked = true;
    if (dm->GetSysParamFlag(QStringLiteral("attachment_enabled")))
        attachment_frame = EmbedAttachmentFrame(ts_attachments, TAttachmentOwner::StockVoucher, m_voucherId,
                                                e_prefix->text());
    // Details mode counts the quantity from the depths and picks the article itself.
    cb_gumi->setVisible(!m_details);
    lb_gumi->setVisible(!m_details);
    ne_q->setReadOnly(m_details);
    // What the save needs is marked while it is empty; the front axle's brand and size, the
    // tyre type and unit only where the details are kept.
    for (QWidget *w : std::initializer_list<QWidget *>{cb_gumi, ne_q, e_locator})
        MarkRequiredControl(w);
    if (m_details)
        for (QWidget *w : std::initializer_list<QWidget *>{dbc_tires_brand, dbc_tires_size, dbc_tires_type,
                                                          dbc_tires_unit})
            MarkRequiredControl(w);
    // Must come after the visibility of b_labels was set, which it reads, and before the next
    // lines, because it shows the type and unit lookups without regard to details mode.
    applyLook();
    // Type and unit belong to details mode. Their labels show there in both looks, their combos in
    // the desktop look alone; the touch fields follow in the next loop.
    for (QWidget *w : std::initializer_list<QWidget *>{dbc_tires_type, dbc_tires_unit, lb_type, lb_unit})
        w->setVisible(m_details && (!m_touch || w == lb_type || w == lb_unit));
    for (QWidget *w : std::initializer_list<QWidget *>{e_tire_type, e_tire_unit})
        w->setVisible(m_details && m_touch);
    // On a new set no depth is entered yet, so both axles' brand and size start out disabled.
    axleRule();
    recolour();
    m_loading = false;
    const int payer = m_row.value(QStringLiteral("PAYER")).toInt();
    // A plate without a known vehicle or payer brings up the chooser before the window itself is
    // shown. Cancelling it does not stop the window: the user can pick the vehicle later from the
    // plate field or its button.
    if (!ce_lic_plate_num->text().trimmed().isEmpty() && (m_carGuid.isEmpty() || payer <= 0))
        chooseVehicle();
    else if (!m_carGuid.isEmpty())
        btn_car_history->setEnabled(true);
    return true;
}

// Reads either a working copy or a stored voucher; the callers pass 0 for the other id. The result
// is false on a server error, which is shown, and on an empty result, which is not; m_row is
// untouched in both cases.
bool Tgumitarolas_biz_frm::openRow(int tempId, int voucherId)
{
    const TTyreStatement st = TyreVoucherStatement(tempId, voucherId, qiro::workshop::WsLangId());
    mem_voucher->Close();
    mem_voucher->SetSql(st.lines);
    // The query is reused, so the parameters of the former statement are dropped before the new
    // ones are set.
    mem_voucher->SetParams(qiro::Params());
    for (const auto &[name, value] : st.params)
        SetRegisterParam(*mem_voucher, name, value);
    try {
        mem_voucher->Open();
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return false;
    }
    const QVariantMap row = firstRowOf(*mem_voucher);
    if (row.isEmpty())
        return false;
    // Merged into m_row column by column rather than replacing it, so entries that the statement
    // does not return keep their values.
    for (auto it = row.begin(); it != row.end(); ++it)
        m_row[it.key()] = it.value();
    return true;
}

// Shows m_row in the controls of both looks. The former m_loading is put back at the end rather
// than set to false, because the callers may themselves still be loading.
void Tgumitarolas_biz_frm::fillFromRow()
{
    const bool wasLoading = std::exchange(m_loading, true);
    const auto v = [this](const char *c) { return m_row.value(QLatin1String(c)); };
    // A stored voucher shows its number. Without one the text already shown stays, and the row's
    // prefix is used when there is none, as for a reopened copy.
    if (!v("VOUCHER_NO").toString().isEmpty())
        e_prefix->setText(v("VOUCHER_NO").toString());
    else if (e_prefix->text().isEmpty())
        e_prefix->setText(v("PREFIX").toString());
    // A new voucher whose vehicle is already chosen keeps it; this matters when an earlier set is
    // copied into it. Otherwise the vehicle comes from the row, and its customers are read from
    // the car's present data.
    if (!m_new || m_carId <= 0) {
        m_carId = v("CAR_ID").toInt();
        m_carGuid = v("CAR_GUID").toString();
        ce_lic_plate_num->setText(v("LIC_PLATE_NUM").toString());
        if (m_carId > 0)
            fillVehicleControls(m_carId);
    }
    ne_q->setValue(qRound(v("QUANTITY").toDouble()));
    selectId(cb_gumi, v("ART_ID").toInt());
    e_locator->setText(v("LOCATION").toString());
    for (int i = 0; i < 4; ++i)
        depthEdit(i)->setText(depthText(v(depthColumns[i])));
    // Combo and touch field are set side by side, whichever look is shown. If the row's id is not
    // in the register, the combo stays empty while the touch field still shows the name from the
    // row.
    for (const TComboRegister &c : comboRegisters) {
        selectId(this->*c.box, v(c.idColumn).toInt());
        touchFieldOf(this->*c.box)->setText(v(c.nameColumn).toString());
    }
    selectId(dbc_worker, v("WORKER_ID").toInt());
    e_worker->setText(v("WORKER").toString());
    // The row gives ids, but the depth colours and the choice of article work with register codes,
    // so these are looked up here. Clearing first keeps a former code from surviving when the id
    // is not found.
    m_typeCode.clear();
    m_unitCode.clear();
    for (const TTyreRegisterRow &row : m_list->Register(trType))
        if (row.id == v("TIRE_TYPE_ID").toInt())
            m_typeCode = row.code;
    for (const TTyreRegisterRow &row : m_list->Register(trUnit))
        if (row.id == v("TIRE_UNIT_ID").toInt())
            m_unitCode = row.code;
    e_wheel_covers->setValue(v("WHEEL_COVERS").toInt());
    e_center_cap->setValue(v("CENTER_CAPS").toInt());
    e_wheel_nuts->setValue(v("WHEEL_NUTS").toInt());
    e_memo->setPlainText(v("MEMO").toString());
    // These come after the depths and the type code were set, since the axle rule reads the front
    // left and rear left depths and the colours depend on both.
    axleRule();
    recolour();
    setPrintButtons();
    // Type, unit and quantity of a stored set stay as taken in.
    if (v("VOUCHER_ID").toInt() > 0)
        for (QWidget *w : std::initializer_list<QWidget *>{dbc_tires_type, dbc_tires_unit, e_tire_type, e_tire_unit, ne_q})
            w->setEnabled(false);
    m_loading = wasLoading;
}

void Tgumitarolas_biz_frm::axleRule()
{
    // An axle's brand and size are asked for once its left wheel is measured.
    const bool front = depthOf(ce_tire_depth_fl).has_value(), rear = depthOf(ce_tire_depth_rl).has_value();
    // A depth of 0 counts as measured here. applyChoice is stricter and asks for a rear left depth
    // above 0 before it copies the front choice.
    for (QComboBox *b : {dbc_tires_brand, dbc_tires_size}) {
        b->setEnabled(front);
        touchFieldOf(b)->setEnabled(front);
    }
    for (QComboBox *b : {dbc_tires_brand2, dbc_tires_size2}) {
        b->setEnabled(rear);
        touchFieldOf(b)->setEnabled(rear);
    }
}

void Tgumitarolas_biz_frm::setPrintButtons()
{
    b_labels->setEnabled(m_voucherId > 0);
    b_contract->setEnabled(m_voucherId > 0);
}

// Reads the car with its payer, owner and orderer in one query and puts them in the controls and
// in m_row. The left joins keep a car that lacks one of the customers. When no car is found
// nothing is changed, so the former vehicle stays.
void Tgumitarolas_biz_frm::fillVehicleControls(int carId)
{
    const QVariantMap car = qiro::masterdata::RegisterQueryRow(
        QStringLiteral("select c.car_id, c.vin_number, c.cartype_desc, c.lic_plate_num, c.payer, c.owner, "
                       "c.contact_cus_id, c.car_guid, p.cus_name payername, p.cus_postcode || ' ' || p.cus_city || ', ' "
                       "|| p.cus_address payeraddress, o.cus_name ownername, o.cus_postcode || ' ' || o.cus_city || ', ' "
                       "|| o.cus_address owneraddress, k.cus_name ordername, k.cus_postcode || ' ' || k.cus_city || ', ' "
                       "|| k.cus_address orderaddress from car c left join customer p on p.cus_id = c.payer left join "
                       "customer o on o.cus_id = c.owner left join customer k on k.cus_id = c.contact_cus_id where "
                       "c.car_id = :carid"),
        {{QStringLiteral("carid"), carId}});
    if (car.isEmpty())
        return;
    const auto v = [&car](const char *c) { return car.value(QLatin1String(c)).toString(); };
    ce_lic_plate_num->setText(v("LIC_PLATE_NUM"));
    m_carGuid = v("CAR_GUID");
    m_carId = carId;
    ce_cartype_desc->setText(v("CARTYPE_DESC"));
    eb_vin->setText(v("VIN_NUMBER"));
    ce_payer->setText(v("PAYERNAME").trimmed());
    m_payer->setPlainText(v("PAYERADDRESS"));
    ce_owner->setText(v("OWNERNAME"));
    m_owner->setPlainText(v("OWNERADDRESS"));
    ce_order->setText(v("ORDERNAME"));
    m_order->setPlainText(v("ORDERADDRESS"));
    // A missing customer becomes 0, which Prepare and the plate field's check take as "no payer"
    // and answer with the vehicle chooser.
    m_row[QStringLiteral("PAYER")] = car.value(QStringLiteral("PAYER")).toInt();
    m_row[QStringLiteral("OWNER")] = car.value(QStringLiteral("OWNER")).toInt();
    m_row[QStringLiteral("CONTACT_CUS_ID")] = car.value(QStringLiteral("CONTACT_CUS_ID")).toInt();
    m_row[QStringLiteral("CAR_ID")] = carId;
    m_row[QStringLiteral("CAR_GUID")] = m_carGuid;
    m_row[QStringLiteral("LIC_PLATE_NUM")] = v("LIC_PLATE_NUM");
}

// The one way in which the user picks a vehicle: from both "..." buttons, from leaving the plate
// field and from Prepare. Cancelling leaves the vehicle fields as they are.
void Tgumitarolas_biz_frm::chooseVehicle()
{
    // The chooser takes the focus from the plate field: no second chooser.
    if (m_choosing)
        return;
    // Puts the flag back on whichever way the function is left, including the early return and an
    // exception.
    const QScopedValueRollback<bool> choosing(m_choosing, true);
    QString vin, plate = ce_lic_plate_num->text().trimmed(), spare, guid;
    // Just the returned id is used; the texts passed along are not read afterwards, as
    // fillVehicleControls reads the vehicle from the database.
    const int carId = ChooseVehicle(0, QString(), vin, plate, spare, guid, 0, true, true, false, false, false, false);
    if (carId <= 0)
        return;
    fillVehicleControls(carId);
    btn_car_history->setEnabled(true);
    get_exist_store();
}

// Offers the vehicle's earlier sets as a pattern for a new voucher, so that a returning set need
// not be typed again. It does nothing more for stored or reopened vouchers, whose data must not be
// replaced.
void Tgumitarolas_biz_frm::get_exist_store()
{
    e_locator->setReadOnly(false);
    if (!m_new || m_carGuid.isEmpty())
        return;
    TZRpcClientDBQuery sets;
    sets.SetSession(qiro::masterdata::RegisterSession());
    // Runs the search, either for the vehicle's earlier sets or for the two newest, on the same
    // query object. An error is shown here, so the callers simply stop on false.
    const auto open = [&](bool twoNewest) {
        const TTyreStatement st = TyreEarlierSetsStatement(m_carGuid, twoNewest, qiro::workshop::WsLangId());
        sets.Close();
        sets.SetSql(st.lines);
        for (const auto &[name, value] : st.params)
            SetRegisterParam(sets, name, value);
        try {
            sets.Open();
        } catch (const std::exception &e) {
            qiro::workshop::WsShowError(this, e);
            return false;
        }
        return true;
    };
    // A vehicle without earlier sets is not asked how many of them to show.
    if (!open(false) || sets.IsEmpty())
        return;
    // With two sets or fewer the list opens without a question. With three or more the user is
    // asked: "yes" reads the two newest again, "no" leaves the full result open. The second read
    // happens only after a "yes".
    if (sets.RecordCount() > 2 &&
        qiro::workshop::WsAsk(1003248, QStringLiteral("Csak a két legutóbbi tárolást mutassa?")) && !open(true))
        return;
    if (const int chosen = ChooseEarlierTyreSet(this, sets); chosen > 0)
        load_voucher_data(chosen);
}

// Lays the earlier set's row over m_row and then puts back what belongs to the new voucher. Tyres,
// depths, counts, locator, memo and quantity come from the earlier set; nothing is written to that
// earlier voucher.
void Tgumitarolas_biz_frm::load_voucher_data(int voucherId)
{
    // The number and the vehicle stay those of the new voucher.
    const QVariantMap keep = m_row;
    if (!openRow(0, voucherId))
        return;
    // A column that the new voucher did not have becomes an empty value here, which removes the
    // earlier set's number and dates instead of carrying them over.
    for (const char *c : {"VOUCHER_ID", "VOUCHER_NO", "CAR_ID", "CAR_GUID", "LIC_PLATE_NUM", "PAYER", "OWNER",
                          "CONTACT_CUS_ID", "CUSTOMER", "PAYERNAME", "VOUCHER_DATE", "VOUCHER_NO_RETURN", "RETURN_DATE"})
        m_row[QLatin1String(c)] = keep.value(QLatin1String(c));
    const bool wasLoading = std::exchange(m_loading, true);
    const int carId = m_carId;
    fillFromRow();
    m_carId = carId;
    m_loading = wasLoading;
    recolour();
    // The copied data goes to the working copy at once. The result is not looked at, since
    // b_saveClick and done write the working copy again.
    b_saveTemp();
}

// Handles a choice made in a desktop combo. It finds the register code that goes with the chosen
// id and passes on to applyChoice, where the touch chooser arrives as well.
void Tgumitarolas_biz_frm::lookupChanged(QComboBox *box)
{
    if (m_loading)
        return;
    const int id = comboId(box);
    if (id <= 0)
        return;
    QString code;
    // The table test keeps the worker combo from asking the list for a register beyond the last
    // one; a worker goes on with an empty code.
    for (const TTouchField &t : touchFields)
        if (this->*t.box == box && t.table < kWorkerTable)
            for (const TTyreRegisterRow &row : m_list->Register(TTyreRegister(t.table)))
                if (row.id == id)
                    code = row.code;
    applyChoice(box, id, box->currentText(), code);
}

// The common end of both looks: sets the combo, its touch field and the id and name in m_row
// together, so that switching the look or saving finds the same value everywhere.
void Tgumitarolas_biz_frm::applyChoice(QComboBox *box, int id, const QString &name, const QString &code)
{
    selectId(box, id);
    if (QLineEdit *touch = touchFieldOf(box))
        touch->setText(name);
    if (box == dbc_worker) {
        m_row[QStringLiteral("WORKER_ID")] = id;
        m_row[QStringLiteral("WORKER")] = name;
        return;
    }
    for (const TComboRegister &c : comboRegisters) {
        if (this->*c.box != box)
            continue;
        m_row[QLatin1String(c.idColumn)] = id;
        m_row[QLatin1String(c.nameColumn)] = name;
    }
    // One brand and size on both axles while the rear is measured.
    const auto rl = depthOf(ce_tire_depth_rl);
    // Choosing brand 12 for the front while the rear left shows 6,0 sets TIRE_BRAND_ID_1 and
    // TIRE_BRAND_ID_2 to 12. The inner call gets a rear combo, so it goes no deeper. A later
    // choice for the rear changes the rear alone, so mixed axles are entered front first.
    if (rl && *rl > 0 && (box == dbc_tires_brand || box == dbc_tires_size))
        applyChoice(box == dbc_tires_brand ? dbc_tires_brand2 : dbc_tires_size2, id, name, code);
    // Type and unit together decide the article, and the type code the depth limits, so a change
    // of either one is followed up at once. Outside details mode the user picks the article, and
    // it is left alone.
    if (box == dbc_tires_type || box == dbc_tires_unit) {
        (box == dbc_tires_type ? m_typeCode : m_unitCode) = code;
        if (m_details)
            set_artid();
        recolour();
    }
}

// Null for a combo without a touch field, such as cb_gumi; callers that may pass one test the
// result.
QLineEdit *Tgumitarolas_biz_frm::touchFieldOf(const QComboBox *box) const
{
    for (const TTouchField &t : touchFields)
        if (this->*t.box == box)
            return this->*t.field;
    return nullptr;
}

// Also serves as the test whether a line edit is a touch field: the plate and the depth edits,
// which share the event filter, give null.
QComboBox *Tgumitarolas_biz_frm::lookupOf(const QLineEdit *field) const
{
    for (const TTouchField &t : touchFields)
        if (this->*t.field == field)
            return this->*t.box;
    return nullptr;
}

// Opens the tablet chooser on the memory table that belongs to the field and applies the choice as
// if it came from the combo. A cancelled chooser changes nothing.
void Tgumitarolas_biz_frm::touchFieldChoose(QLineEdit *field)
{
    for (const TTouchField &t : touchFields) {
        // The enabled state is tested here because an event filter sees a mouse event before the
        // disabled widget ignores it; without the test the brand of an unmeasured axle could be
        // chosen.
        if (this->*t.field != field || !field->isEnabled() || !m_tables[t.table])
            continue;
        QString caption = tyvText(t.labelId, t.label).trimmed();
        // Takes the colon off the label, with blanks before it as well: "Unit :" loses its colon,
        // then the blank, and leaves "Unit".
        while (caption.endsWith(u':'))
            caption = caption.chopped(1).trimmed();
        TTabletValueChoice r;
        r.owner = this;
        r.caption = caption;
        r.currentId = comboId(this->*t.box);
        r.values = m_tables[t.table].get();
        r.showCode = false;
        if (TFrontOfficeServices::ChooseTabletValue(r))
            applyChoice(this->*t.box, r.id, r.description, r.code);
        return;
    }
}

// Flag 0 is printing the voucher, flag 1 printing the labels. m_flags is what b_okClick reads; the
// checkbox and the picture merely show it, so a flag should be changed through here.
void Tgumitarolas_biz_frm::setFlag(int flag, const QString &value)
{
    m_flags[flag] = value;
    QCheckBox *check = flag == 0 ? ch_auto_print : ch_print_labels;
    const QSignalBlocker block(check);
    check->setChecked(value == u"y");
    (flag == 0 ? img_auto_print : img_print_labels)->setPixmap(flagPicture(value));
}

// A clicked checkbox has already turned itself, but the new state is worked out from m_flags: an
// empty flag becomes "y", anything else becomes empty. setFlag then brings the checkbox and the
// picture in line.
void Tgumitarolas_biz_frm::flagClick(int flag)
{
    setFlag(flag, m_flags[flag].isEmpty() ? QStringLiteral("y") : QString());
}

// Shows either the combos and checkboxes or the touch fields and pictures, then dresses the
// desktop look. It reads the hidden state of b_labels, which Prepare sets first.
void Tgumitarolas_biz_frm::applyLook()
{
    for (const TTouchField &t : touchFields) {
        (this->*t.box)->setVisible(!m_touch);
        (this->*t.field)->setVisible(m_touch);
    }
    // The window is not on the screen yet when this runs, so isVisible would be false for the
    // button in any case; isHidden gives its own setting.
    const bool labels = !b_labels->isHidden();
    ch_auto_print->setVisible(!m_touch);
    ch_print_labels->setVisible(!m_touch && labels);
    for (QLabel *w : {img_auto_print, lb_auto_print})
        w->setVisible(m_touch);
    for (QLabel *w : {img_print_labels, lb_print_labels})
        w->setVisible(m_touch && labels);
    if (m_touch)
        return;
    // The desktop look: one small font, edits 21 high, narrow combo buttons.
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSize(8);
    setFont(font);
    for (QWidget *w : ts_details->findChildren<QWidget *>())
        if (qobject_cast<QLineEdit *>(w) || qobject_cast<QComboBox *>(w) || qobject_cast<QSpinBox *>(w))
            w->setFixedHeight(21);
    // A widget does not take ownership of a style set on it, so the one style shared by the combos
    // is given the window as parent and lives as long as they do.
    auto *narrow = new TNarrowComboStyle;
    narrow->setParent(this);
    for (QComboBox *box : ts_details->findChildren<QComboBox *>())
        box->setStyle(narrow);
}

// Picks the storage article whose code is the parameter built from the tyre type and unit. When no
// article has that code, the former choice stays. The choice is made in cb_gumi although details
// mode hides it, because b_saveTemp takes the article from there.
void Tgumitarolas_biz_frm::set_artid()
{
    const QString parameter = TyreArticleParameter(m_typeCode, m_unitCode);
    for (const TTyreRegisterRow &a : m_list->Articles())
        if (a.code == parameter) {
            selectId(cb_gumi, a.id);
            m_row[QStringLiteral("ART_ID")] = a.id;
        }
}

// Paints all four depths and not just the changed one, since a new tyre type can change the colour
// of each. The limits are read from the system parameters on each run; without the data module
// they keep the defaults of TTyreDepthLimits.
void Tgumitarolas_biz_frm::recolour()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    TTyreDepthLimits limits;
    if (dm) {
        // The parameter names are lookup keys, "depht" included, so they have to be left exactly
        // as they are spelled.
        limits.winterMin = dm->GetSysParamFloat(QStringLiteral("winter_tyre_depht_min"));
        limits.winterRecommended = dm->GetSysParamFloat(QStringLiteral("winter_tyre_depht_recommend"));
        limits.summerMin = dm->GetSysParamFloat(QStringLiteral("spring_tyre_depht_min"));
        limits.summerRecommended = dm->GetSysParamFloat(QStringLiteral("spring_tyre_depht_recommend"));
    }
    for (int i = 0; i < 4; ++i) {
        QPalette p = depthEdit(i)->palette();
        p.setColor(QPalette::Base, colourOf(TyreDepthColour(depthOf(depthEdit(i)), m_typeCode, limits)));
        depthEdit(i)->setPalette(p);
    }
}

// The wheel number is not used: depths, axles and quantity are worked out anew from all four
// edits. The colours are renewed even while loading; the rest waits for a change made in the open
// window.
void Tgumitarolas_biz_frm::depthChanged(int)
{
    recolour();
    if (m_loading)
        return;
    const TTyreDepths d = depths();
    // An emptied edit stores an empty value, not 0, so that floatOrNull sends NULL for it.
    for (int i = 0; i < 4; ++i)
        m_row[QLatin1String(depthColumns[i])] = d[i] ? QVariant(*d[i]) : QVariant();
    const auto axle = [this](bool measured, QComboBox *brand, QComboBox *size, const char *const columns[4]) {
        axleRule();
        if (measured)
            return;
        // An axle whose left wheel is no longer measured loses its brand and size in the combo,
        // the touch field and m_row alike. Were the row left out, the ids would still be saved
        // although the disabled fields show nothing.
        selectId(brand, 0);
        selectId(size, 0);
        touchFieldOf(brand)->clear();
        touchFieldOf(size)->clear();
        for (int i = 0; i < 4; ++i)
            m_row[QLatin1String(columns[i])] = QVariant();
    };
    const char *const front[4] = {"TIRE_BRAND_ID_1", "TIRE_BRAND_1", "TIRE_SIZE_ID_1", "TIRE_SIZE_1"};
    const char *const rear[4] = {"TIRE_BRAND_ID_2", "TIRE_BRAND_2", "TIRE_SIZE_ID_2", "TIRE_SIZE_2"};
    axle(d[0].has_value(), dbc_tires_brand, dbc_tires_size, front);
    axle(d[2].has_value(), dbc_tires_brand2, dbc_tires_size2, rear);
    // The quantity follows the depths, replacing a typed one. The spin box is set with m_loading
    // on so that its own handler stays out, and the row is written directly below.
    const bool wasLoading = std::exchange(m_loading, true);
    ne_q->setValue(TyreDepthCount(d));
    m_loading = wasLoading;
    m_row[QStringLiteral("QUANTITY")] = TyreDepthCount(d);
}

// Runs when the front left edit loses focus. The other wheels get the proposal made from the front
// left depth, but a wheel that has a value keeps it: with 7,5 front left and 6,0 front right, just
// the two rear edits can be filled. Without a depth above 0 nothing happens and the focus goes its
// normal way.
void Tgumitarolas_biz_frm::frontLeftLeft()
{
    const TTyreDepths before = depths();
    if (!before[0] || *before[0] <= 0)
        return;
    const TTyreDepths after = FillTyreDepthsFromFrontLeft(before);
    // Setting the text runs depthChanged, which carries the value to m_row, enables the rear brand
    // and size and renews the quantity. The comparison uses the depths taken beforehand, as the
    // edits change during the loop.
    for (int i = 1; i < 4; ++i)
        if (!before[i] && after[i])
            depthEdit(i)->setText(depthText(*after[i]));
    (m_touch ? static_cast<QWidget *>(e_wheel_covers) : ne_q)->setFocus();
}

// Serves three groups of widgets: touch fields open their chooser, the flag pictures and their
// labels switch the flag, and the plate and front left depth act when they lose focus.
bool Tgumitarolas_biz_frm::eventFilter(QObject *watched, QEvent *event)
{
    if (auto *field = qobject_cast<QLineEdit *>(watched); field && lookupOf(field)) {
        const bool keyed = event->type() == QEvent::KeyPress &&
                           [key = static_cast<QKeyEvent *>(event)->key()] {
                               return key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space;
                           }();
        const bool tapped = event->type() == QEvent::MouseButtonRelease &&
                            static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton;
        if (keyed || tapped) {
            touchFieldChoose(field);
            // The event ends here, so that Enter on a touch field is not passed on to the dialog
            // as well.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == img_auto_print || watched == lb_auto_print) {
            flagClick(0);
            return true;
        }
        if (watched == img_print_labels || watched == lb_print_labels) {
            flagClick(1);
            return true;
        }
    }
    // Nothing may start from a lost focus while Prepare fills the window or done closes it;
    // otherwise closing the window from the plate field could open the vehicle chooser.
    if (event->type() == QEvent::FocusOut && !m_loading && !m_closing) {
        if (watched == ce_tire_depth_fl)
            frontLeftLeft();
        else if (watched == ce_lic_plate_num && isVisible()) {
            // Asked twice, before and after the chooser, because chooseVehicle may have filled in
            // the vehicle meanwhile. If the user cancels, it is still false and the focus is not
            // moved on.
            const auto identified = [this] {
                return !m_carGuid.isEmpty() && m_row.value(QStringLiteral("PAYER")).toInt() > 0;
            };
            if (!identified() && !ce_lic_plate_num->text().trimmed().isEmpty())
                chooseVehicle();
            // Walking on from the vehicle goes to what is entered next; a click elsewhere
            // keeps the field clicked.
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            // Switching to another program or opening a popup also takes the focus away, but is no
            // step to the next field, so these reasons are left out together with the mouse.
            if (identified() && reason != Qt::MouseFocusReason && reason != Qt::ActiveWindowFocusReason &&
                reason != Qt::PopupFocusReason)
                (m_details ? static_cast<QWidget *>(ce_tire_depth_fl) : cb_gumi)->setFocus();
        }
    }
    return TZForm::eventFilter(watched, event);
}

// Lets the user add a value to a register. The list window reads the register again first, and
// copyRegisters then takes it over from there; the other way round the new value would be missing.
// The new value is offered in the combos but not chosen.
void Tgumitarolas_biz_frm::add_list_item(int reg)
{
    const auto r = TTyreRegister(reg);
    TUserStatCodeEdit request;
    request.owner = this;
    request.languageId = qiro::workshop::WsLangId();
    request.shortForm = true;
    request.statcodeTypeId = m_list->RegisterTypeId(r);
    if (!TPartsServices::EditUserStatCode(request))
        return;
    m_list->Load_register(r);
    copyRegisters();
}

// Checks in the order of the window and stops at the first gap, with a message and the focus on
// the field in question. It runs before the save and again on Ok, and changes no data.
bool Tgumitarolas_biz_frm::check_datas()
{
    const auto refuse = [this](QWidget *focus, int id, const char *text) {
        qiro::workshop::WsMessage(id, QString::fromUtf8(text));
        // The touch look takes the value in the touch field standing for the lookup.
        auto *box = qobject_cast<QComboBox *>(focus);
        if (QLineEdit *touch = box && m_touch ? touchFieldOf(box) : nullptr)
            focus = touch;
        focus->setFocus();
        return false;
    };
    // The guid is tested and not the plate text, since a typed plate alone does not identify a
    // vehicle.
    if (m_carGuid.isEmpty())
        return refuse(ce_lic_plate_num, 1004548, "Kérem, töltse ki a kötelező mezőket!");
    if (m_details) {
        const TTyreDepths d = depths();
        // Both front wheels must have a depth, and 0 is accepted as one. The rear wheels are not
        // asked for, so a set of two front tyres can be stored.
        if (!d[0] || !d[1])
            return refuse(ce_tire_depth_fl, 1014074, "Adja meg az első kerekek profilmélységét!");
        if (comboId(dbc_tires_brand) <= 0)
            return refuse(dbc_tires_brand, 1014075, "Adja meg az első gumik márkáját!");
        if (comboId(dbc_tires_size) <= 0)
            return refuse(dbc_tires_size, 1014076, "Adja meg az első gumik méretét!");
        if (comboId(dbc_tires_type) <= 0)
            return refuse(dbc_tires_type, 1014078, "Adja meg a gumi típusát!");
        if (comboId(dbc_tires_unit) <= 0)
            return refuse(dbc_tires_unit, 1014077, "Adja meg a gumi egységét!");
    } else {
        // Without the details there are no depths to rely on, so the article and a quantity of at
        // least 1 have to be given by hand.
        if (comboId(cb_gumi) <= 0)
            return refuse(cb_gumi, 1014078, "Adja meg a gumi típusát!");
        if (ne_q->value() == 0)
            return refuse(ne_q, 2102156, "Darabszám megadása kötelező!");
    }
    // Trimmed in the same way as b_saveTemp sends it, so a locator of blanks does not pass as
    // filled in.
    if (e_locator->text().trimmed().isEmpty())
        return refuse(e_locator, 1011555, "A lokátor megadása kötelező!");
    return true;
}

// Writes the present state to the working copy on the server. Article, quantity, locator, memo and
// plate come from the controls, the rest from m_row. No completeness is asked for, so done can set
// aside a half-filled voucher. A failure is told by the false result alone.
bool Tgumitarolas_biz_frm::b_saveTemp()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (!dm || m_tempId <= 0)
        return false;
    m_row[QStringLiteral("LOCATION")] = e_locator->text().trimmed();
    m_row[QStringLiteral("MEMO")] = e_memo->toPlainText();
    const auto v = [this](const char *c) { return m_row.value(QLatin1String(c)); };
    // In details mode this is the article found by set_artid, as the combo is hidden but still
    // holds the choice.
    const int artId = comboId(cb_gumi);
    QList<QPair<QString, QVariant>> params{
        {QStringLiteral("ptemp_head"), nullWhenBelow1(m_tempId)},
        {QStringLiteral("pvoucher_id"), nullWhenBelow1(m_voucherId)},
        {QStringLiteral("pprefix"), v("PREFIX")},
        {QStringLiteral("puser"), dm->LoggedUserData().id},
        {QStringLiteral("pcus_id"), nullWhenBelow1(v("PAYER"))},
        {QStringLiteral("pcar_id"), nullWhenBelow1(m_carId)},
        {QStringLiteral("pcarguid"), m_carId > 0 ? QVariant(m_carGuid) : QVariant()},
        {QStringLiteral("pARTID"), artId},
        {QStringLiteral("pquantity"), double(ne_q->value())},
        {QStringLiteral("wUNIT"), nullWhenBelow1(m_list->ArticleUnit(artId))},
        {QStringLiteral("plocator"), e_locator->text().trimmed()},
        {QStringLiteral("pmemo"), e_memo->toPlainText()},
        {QStringLiteral("plic_plate"), ce_lic_plate_num->text().trimmed()}};
    // The parameter name is "p" followed by the column name, as in pTIRE_TYPE_ID, so a renamed
    // column needs its procedure parameter renamed too.
    for (const char *c : {"TIRE_TYPE_ID", "TIRE_BRAND_ID_1", "TIRE_SIZE_ID_1", "TIRE_BRAND_ID_2", "TIRE_SIZE_ID_2",
                          "TIRE_UNIT_ID", "TIRE_LOAD_ID", "TIRE_SPEED_ID", "WHEEL_COVERS", "CENTER_CAPS", "WHEEL_NUTS",
                          "WORKER_ID"})
        params.append({QStringLiteral("p") + QLatin1String(c), intOrNull(v(c))});
    for (const char *c : depthColumns)
        params.append({QStringLiteral("p") + QLatin1String(c), floatOrNull(v(c))});
    try {
        RunRegisterProc(QStringLiteral("write_gumitarolas_temp"), params);
    } catch (const std::exception &) {
        return false;
    }
    return true;
}

// Turns the working copy into a voucher. The order is fixed: the checks, then b_saveTemp, then the
// procedure, which is given nothing but the working copy's id and so stores what was last written
// there. False means that nothing was stored.
bool Tgumitarolas_biz_frm::b_saveClick()
{
    Tdata_mod *dm = Tdata_mod::Instance();
    // Taken before the procedure's result replaces m_voucherId; afterwards a new set could not be
    // told from an edited one.
    const bool isNew = m_voucherId == 0;
    if (!check_datas() || !b_saveTemp())
        return false;
    QString number;
    try {
        const QVariantMap out = RunRegisterProc(QStringLiteral("insert_gumitarolas_voucher"),
                                                {{QStringLiteral("ptemp_head"), m_tempId}},
                                                {QStringLiteral("pvoucher_id"), QStringLiteral("pvoucher_no")});
        m_voucherId = out.value(QStringLiteral("pvoucher_id")).toInt();
        number = out.value(QStringLiteral("pvoucher_no")).toString();
    } catch (const std::exception &e) {
        // The working copy, its lock and Save stay: the user may correct and try again.
        qiro::workshop::WsShowError(this, e);
        return false;
    }
    e_prefix->setText(number);
    if (m_voucherId > 0) {
        setPrintButtons();
        m_row[QStringLiteral("VOUCHER_NO")] = number;
        m_row[QStringLiteral("VOUCHER_ID")] = m_voucherId;
    }
    if (dm) {
        // Both calls need m_tempId, so it is cleared after them. From then on 0 tells done that
        // there is nothing left to discard, and the window closes without a question.
        dm->DeleteMoveTemp(m_tempId, 0, 0, 0);
        dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), m_tempId);
    }
    m_locked = false;
    m_tempId = 0;
    // The disabled button also marks the voucher as saved: b_okClick skips the save when it finds
    // it so.
    b_save->setEnabled(false);
    // The attachment frame was set up before the voucher had an id, so it is pointed to the stored
    // voucher now.
    if (attachment_frame)
        ShowAttachmentsOf(attachment_frame, TAttachmentOwner::StockVoucher, m_voucherId, number);
    if (isNew)
        AppMessageDlg(tyvText(1003510, "A bizonylat elkészült:") + u'\n' + number, mtInformation, mbOK);
    return true;
}

// Saves unless Save has already done it, then prints what the flags ask for, the voucher before
// the labels, and closes. Printing needs the voucher id that the save provides, so a failed save
// leaves the window open and prints nothing.
void Tgumitarolas_biz_frm::b_okClick()
{
    if (!check_datas())
        return;
    if (b_save->isEnabled() && !b_saveClick())
        return;
    if (m_flags[0] == u"y")
        TPartsServices::PrintMoveVoucher(this, m_voucherId, true, QStringLiteral("item_no"));
    if (m_flags[1] == u"y" && !b_labels->isHidden())
        b_labelsClick();
    accept();
}

void Tgumitarolas_biz_frm::b_labelsClick()
{
    if (m_voucherId <= 0)
        return;
    // The labels read the stored set as the server keeps it.
    TZRpcClientDBQuery row;
    row.SetSession(qiro::masterdata::RegisterSession());
    // The stored voucher is asked for by its id in a query of its own, because mem_voucher holds
    // the row read when the window opened or an earlier set was copied.
    const TTyreStatement st = TyreVoucherStatement(0, m_voucherId, qiro::workshop::WsLangId());
    row.SetSql(st.lines);
    for (const auto &[name, value] : st.params)
        SetRegisterParam(row, name, value);
    try {
        row.Open();
    } catch (const std::exception &e) {
        qiro::workshop::WsShowError(this, e);
        return;
    }
    PrintTyreStorageLabels(&row, m_voucherId);
}

void Tgumitarolas_biz_frm::b_contractClick()
{
    if (m_voucherId <= 0)
        return;
    Tdata_mod *dm = Tdata_mod::Instance();
    const bool sheet = dm && dm->GetSysParamFlag(QStringLiteral("gumi_dot_sheet_contract"));
    // For a stored voucher e_prefix shows its number; b_saveClick puts it there after a save and
    // fillFromRow when a voucher is opened.
    PrintTyreStorageTemplate(m_voucherId, e_prefix->text(), QStringLiteral("tyre_contract"),
                             tyvText(1014086, "Tyre storage contract"), sheet ? 1 : 0);
}

void Tgumitarolas_biz_frm::btn_car_historyClick()
{
    TRepairHistoryRequest request;
    request.carId = m_carId;
    request.plate = ce_lic_plate_num->text();
    request.vin = eb_vin->text();
    request.payerId = m_row.value(QStringLiteral("PAYER")).toInt();
    request.ownerId = m_row.value(QStringLiteral("OWNER")).toInt();
    request.payerName = ce_payer->text();
    request.ownerName = ce_owner->text();
    ShowRepairHistory(request, this);
}

// Attachments hang on a voucher id, so the page is closed to a set that was not saved yet. The
// switch back emits currentChanged once more, and that second call ends at the test above because
// its index is the details page's.
void Tgumitarolas_biz_frm::pageChanged(int index)
{
    if (index != Pages->indexOf(ts_attachments) || m_voucherId > 0)
        return;
    qiro::workshop::WsMessage(1014083, QStringLiteral("Before connect attachment save voucher"));
    Pages->setCurrentIndex(m_detailsPage);
}

// Close and Ok both end here. As long as a working copy exists, leaving without Ok asks what to do
// with it: 6 deletes it, 7 writes the present entries to it and leaves it on the server to be
// reopened, and another answer returns to the window.
void Tgumitarolas_biz_frm::done(int result)
{
    Tdata_mod *dm = Tdata_mod::Instance();
    if (result != QDialog::Accepted && m_tempId > 0 && dm) {
        const int answer = AskDiscardTempVoucher(this);
        if (answer == 6) {
            dm->DeleteMoveTemp(m_tempId, 0, 0, 0);
        } else if (answer == 7) {
            // A copy the server did not take keeps the window open: nothing was kept.
            if (!b_saveTemp()) {
                qiro::workshop::WsMessage(1094637, QStringLiteral("A bizonylat félretétele nem sikerült."));
                return;
            }
        } else {
            return;
        }
        // The lock is given up after the copy was deleted or written, so nobody else can take it
        // over half done.
        if (m_locked)
            dm->UnlockRecord(QStringLiteral("MOVE_TEMP_HEAD"), m_tempId);
        m_locked = false;
        m_tempId = 0;
    }
    // Set just before the window really closes, as hiding it takes the focus from the current
    // field. The returns above come earlier, so a window that stays open keeps reacting to its
    // fields.
    m_closing = true;
    TZForm::done(result);
}

// Shows the window modally for one voucher. args.voucherId is both input and output: on Ok it
// receives the stored voucher's id, otherwise it stays as the caller set it. False covers a
// refused opening as well as a window left without Ok.
bool OpenTyreStorageVoucher(Tgumitarolas_frm *owner, TTyreVoucherArgs &args)
{
    Tgumitarolas_biz_frm form(owner);
    if (!form.Prepare(args))
        return false;
    const bool ok = form.exec() == QDialog::Accepted;
    if (ok)
        args.voucherId = form.VoucherId();
    return ok;
}

// Lists the sets of an open query and returns the voucher id of the chosen one, or 0 when the
// dialog is cancelled. The query stays the caller's; it is read from its first row and left at its
// end.
int ChooseEarlierTyreSet(QWidget *owner, TZRpcClientDBQuery &sets)
{
    QDialog dlg(owner);
    dlg.setObjectName(QStringLiteral("ChooseEarlierTyreSet"));
    dlg.setWindowTitle(tyvText(1014082, "Korábbi tárolások"));
    dlg.resize(760, 300);
    auto *layout = new QVBoxLayout(&dlg);
    auto *list = new QTreeWidget(&dlg);
    list->setObjectName(QStringLiteral("lv_sets"));
    list->setRootIsDecorated(false);
    list->setMinimumWidth(610);
    // The chosen set stands out in red, bold, 10 point.
    list->setStyleSheet(QStringLiteral("QTreeWidget::item:selected { color: red; font: bold 10pt; }"));
    list->setHeaderLabels({QString(), tyvText(1014037, "Típus -> egység"), tyvText(1014040, "Méret"),
                           tyvText(1014039, "Márka"), tyvText(1002156, "Mennyiség"), tyvText(1003077, "Dátum"),
                           tyvText(1004206, "Kiadva")});
    // Column 0 carries the voucher id for the return value and is not meant for the user, which is
    // why the widths below start at 1.
    list->setColumnHidden(0, true);
    const int widths[] = {0, 150, 100, 100, 60, 100, 100};
    for (int i = 1; i < 7; ++i)
        list->setColumnWidth(i, widths[i]);
    // A column that the query does not have gives an empty value, so its cell stays blank.
    const auto cell = [&sets](const char *column) {
        const TField *f = sets.FindField(QLatin1String(column));
        return f ? f->Value() : QVariant();
    };
    for (sets.First(); !sets.Eof(); sets.Next()) {
        auto *item = new QTreeWidgetItem(list);
        item->setText(0, cell("VOUCHER_ID").toString());
        item->setText(1, cell("TIRE_TYPE").toString() + QStringLiteral(" -> ") + cell("TIRE_UNIT").toString());
        item->setText(2, cell("TIRE_SIZE_1").toString());
        item->setText(3, cell("TIRE_BRAND_1").toString());
        item->setText(4, QString::number(cell("QUANTITY").toDouble()));
        item->setText(5, cell("VOUCHER_DATE").toDate().toString(QStringLiteral("yyyy.MM.dd")));
        // A set that was not given back has no return date, which reads as an invalid date; the
        // cell then stays empty and the row gets the colours of a stored set.
        const QDate returned = cell("RETURN_DATE").toDate();
        item->setText(6, returned.isValid() ? returned.toString(QStringLiteral("yyyy.MM.dd")) : QString());
        for (int c = 4; c < 7; ++c)
            item->setTextAlignment(c, Qt::AlignCenter);
        // Sets still stored stand out from the given-back ones.
        const bool stored = !returned.isValid();
        for (int c = 0; c < 7; ++c) {
            item->setBackground(c, stored ? QColor(Qt::yellow) : QColor(192, 192, 192));
            item->setForeground(c, stored ? QColor(Qt::blue) : QColor(Qt::black));
            QFont f = item->font(c);
            f.setItalic(!stored);
            item->setFont(c, f);
        }
    }
    // A question to the user: its sign beside the list.
    auto *row = new QHBoxLayout;
    auto *sign = new QLabel(&dlg);
    sign->setObjectName(QStringLiteral("img_question"));
    sign->setPixmap(dlg.style()->standardIcon(QStyle::SP_MessageBoxQuestion, nullptr, &dlg).pixmap(32, 32));
    sign->setAlignment(Qt::AlignTop);
    row->addWidget(sign);
    row->addWidget(list, 1);
    layout->addLayout(row, 1);
    auto *box = new QDialogButtonBox(&dlg);
    QPushButton *ok = box->addButton(tyvText(1014084, "Kiválaszt"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("b_ok"));
    // Opens up when a row becomes current, by mouse or by key, so the dialog is not accepted
    // through this button without a choice.
    ok->setEnabled(false);
    box->addButton(tyvText(-30106, "Mégsem"), QDialogButtonBox::RejectRole)->setObjectName(QStringLiteral("b_cancel"));
    layout->addWidget(box);
    QObject::connect(list, &QTreeWidget::currentItemChanged, &dlg, [ok](QTreeWidgetItem *current, QTreeWidgetItem *) {
        ok->setEnabled(current != nullptr);
    });
    QObject::connect(box, &QDialogButtonBox::accepted, &dlg, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, &dlg, &QDialog::reject);
    QApplication::beep();
    // The current row is tested once more, since its hidden id is read right after this.
    if (dlg.exec() != QDialog::Accepted || !list->currentItem())
        return 0;
    return list->currentItem()->text(0).toInt();
}
