/*
 * Edits one node of the labour tree in a modal window and writes it to the labour_codes table
 * through server procedures. EditLabourItem creates the form, has Setup fill it, and copies the
 * results back to its caller after an accepted close. The Ok button runs Save, which checks the
 * input, chooses between insert and update by labourId, and lets the window close only when the
 * server took the record. The widgets themselves hold the state between these steps: Setup stores
 * the level and the manufacturer mark in read-only controls and Save reads them back from there.
 */
#include "workshop/labouritem.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"
#include "workshop/labourtree.h"
#include "workshop/wsdata.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

#include <cmath>
#include <memory>

using namespace qiro::workshop;

namespace {

// A list of (id, name) rows with an empty first row; Delete empties it.
class TLiComboKeys : public QObject
{
public:
    using QObject::QObject;

protected:
    // Works only on combos, because the watched object is cast without a check; liCombo is the one
    // place that installs it. Returning true swallows the key, so the combo does not handle Delete
    // a second time after its empty first row was chosen.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Delete) {
            static_cast<QComboBox *>(watched)->setCurrentIndex(0);
            return true;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The key filter is a child of the combo it watches, so the two are destroyed together and nobody
// has to keep a pointer to it.
QComboBox *liCombo(QWidget *parent, const char *name, const QList<QVariantMap> &rows)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(name));
    WsFillCombo(combo, rows);
    combo->installEventFilter(new TLiComboKeys(combo));
    return combo;
}

} // namespace

// A combo may have no current row at all (index -1), and a row without id data converts to 0 as
// well. Callers therefore test for > 0 and treat 0 as "nothing chosen".
int LabourComboId(const QComboBox *combo)
{
    return combo->currentIndex() < 0 ? 0 : combo->currentData().toInt();
}

// Builds the controls and loads the lists, but knows no node yet: Setup has to follow before the
// window is shown. Each list is read once here, so Setup can select rows in it by id.
Tlabour_item_frm::Tlabour_item_frm(QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("labour_item_frm"));
    setWindowTitle(GetLangText(1010165, QStringLiteral("Labour item")));
    c_code1 = new QLineEdit(this);
    c_code1->setObjectName(QStringLiteral("c_code1"));
    c_code1->setReadOnly(true);
    e_code2 = new QLineEdit(this);
    e_code2->setObjectName(QStringLiteral("e_code2"));
    e_description = new QLineEdit(this);
    e_description->setObjectName(QStringLiteral("e_description"));
    dbc_category = liCombo(this, "dbc_category",
                           WsRows(QStringLiteral("select c.cat_id id, paramsname('LABOUR_CATEGORY', :langid, c.cat_id) "
                                                 "name from labour_category c where c.deleted is null and c.cat_id > 0 "
                                                 "and exists (select 1 from labour_category_site s where s.cat_id = "
                                                 "c.cat_id and s.site_id = :site) order by 2"),
                                  {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("site"), WsSiteId()}}));
    ce_level = new QLineEdit(this);
    ce_level->setObjectName(QStringLiteral("ce_level"));
    ce_level->setReadOnly(true);
    ce_hours = new QDoubleSpinBox(this);
    ce_hours->setObjectName(QStringLiteral("ce_hours"));
    ce_hours->setDecimals(2);
    ce_hours->setRange(0, 9999);
    dbc_skill = liCombo(this, "dbc_skill",
                        WsRows(QStringLiteral("select skill_id id, paramsname('LABOUR_SKILL', :langid, skill_id) name "
                                              "from labour_skill where deleted is null order by 2"),
                               {{QStringLiteral("langid"), WsLangId()}}));
    dbc_model = liCombo(this, "dbc_model", WsCarTypes(WsBrandId()));
    dbc_derivative = new QComboBox(this);
    dbc_derivative->setObjectName(QStringLiteral("dbc_derivative"));
    // The list only offers suggestions, any other text can be typed. The combo has a line edit
    // only once it is editable, so this must come before the length limit set through lineEdit()
    // below.
    dbc_derivative->setEditable(true);
    dbc_derivative->addItem(QString());
    for (const QVariantMap &r : WsRows(QStringLiteral("select code from code_list where list_name = 'derivative' "
                                                      "and deleted is null order by code")))
        dbc_derivative->addItem(r.value(QStringLiteral("CODE")).toString());
    dbc_derivative->lineEdit()->setMaxLength(3);
    e_derivative = new QLineEdit(this);
    e_derivative->setObjectName(QStringLiteral("e_derivative"));
    e_derivative->setMaxLength(2);
    m_memo = new QPlainTextEdit(this);
    m_memo->setObjectName(QStringLiteral("m_memo"));
    m_memo->setMaximumHeight(70);
    e_lon6 = new QLineEdit(this);
    e_lon6->setObjectName(QStringLiteral("e_lon6"));
    e_lon6->setReadOnly(true);
    CheckBox1 = new QCheckBox(GetLangText(1004009, QStringLiteral("Ford menu")), this);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    // The user cannot change this mark. Setup sets it from the node, and Save turns it into the
    // origin value it sends.
    CheckBox1->setEnabled(false);
    b_quicksearch = WsButton(this, "b_quicksearch", 1011894, QStringLiteral("Gyors keresésbe"));
    b_ok = WsButton(this, "b_ok", 1000035, QStringLiteral("Ok"));
    b_cancel = WsButton(this, "b_cancel", 1000036, QStringLiteral("Cancel"));
    b_ok->setDefault(true);

    auto *form = new QFormLayout;
    auto *codeRow = new QHBoxLayout;
    codeRow->addWidget(c_code1);
    codeRow->addWidget(e_code2, 1);
    form->addRow(GetLangText(1004003, QStringLiteral("&Code")), codeRow);
    form->addRow(GetLangText(1004004, QStringLiteral("Description")), e_description);
    form->addRow(GetLangText(1004017, QStringLiteral("Munkadíj Kategória")), dbc_category);
    form->addRow(GetLangText(1004007, QStringLiteral("Level")), ce_level);
    form->addRow(GetLangText(1004008, QStringLiteral("Hours")), ce_hours);
    form->addRow(GetLangText(1004352, QStringLiteral("Skill")), dbc_skill);
    form->addRow(GetLangText(1004037, QStringLiteral("Model")), dbc_model);
    auto *derivativeRow = new QHBoxLayout;
    derivativeRow->addWidget(dbc_derivative, 1);
    derivativeRow->addWidget(e_derivative);
    form->addRow(GetLangText(1010166, QStringLiteral("Derivative")), derivativeRow);
    form->addRow(GetLangText(1000044, QStringLiteral("Memo")), m_memo);
    form->addRow(GetLangText(1010167, QStringLiteral("Lon6")), e_lon6);
    form->addRow(QString(), CheckBox1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(b_quicksearch);
    buttons->addStretch(1);
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);

    // When Save refuses or the server fails, the window stays open with everything the user typed,
    // so it can be corrected and tried again.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (Save())
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, [this] { reject(); });
    // The entry takes the description as it stands in the field, saved or not. The brand comes
    // from the chosen model; with no model the query runs with id 0, and a query that finds no row
    // leaves the brand at 0.
    connect(b_quicksearch, &QPushButton::clicked, this, [this] {
        const int brand = WsRow(QStringLiteral("select brand from car_type where cartype_id = :m"),
                                {{QStringLiteral("m"), LabourComboId(dbc_model)}})
                              .value(QStringLiteral("BRAND"))
                              .toInt();
        WriteQuickSearchEntry(0, 3, e_description->text().trimmed(), 0, labourId, brand);
    });
    FinishCreate();
}

// Call it once, after construction and before ShowModal. A labourId of 0 means a new node: nothing
// is read, and the fields keep the state the constructor gave them, apart from the codes, the
// level and the mark set here.
void Tlabour_item_frm::Setup(int aLabourId, int aParentId, int level, int aFixedLength, const QString &parentCode,
                             const QString &ownCode, bool manufacturerItem, bool editable)
{
    labourId = aLabourId;
    parentId = aParentId;
    fixedLength = aFixedLength;
    b_ok->setVisible(editable);
    c_code1->setText(parentCode);
    e_code2->setText(ownCode);
    // This limit stops longer input and Save refuses shorter input, so together they force the
    // exact length. With 0 the length is free.
    if (fixedLength > 0)
        e_code2->setMaxLength(fixedLength);
    // Levels are counted from 0 by the caller and from 1 in the window and the database: level 0
    // shows as "1", and Save sends that 1 back as the labour's level.
    ce_level->setText(QString::number(level + 1));
    // A quick-search entry refers to the labour by its id, which a new node does not have yet.
    b_quicksearch->setEnabled(labourId > 0);
    CheckBox1->setChecked(manufacturerItem);
    if (labourId > 0) {
        const QVariantMap row = WsRow(
            QStringLiteral("select witype_id, cat_id, hours, skill_id, derivative_3an, derivative_2an, cartype_id, "
                           "old_lon6, labourname(:langid, lab_id) name, labourmemo(:langid, lab_id) memo from "
                           "labour_codes where lab_id = :id"),
            {{QStringLiteral("langid"), WsLangId()}, {QStringLiteral("id"), labourId}});
        e_description->setText(row.value(QStringLiteral("NAME")).toString().trimmed());
        m_memo->setPlainText(row.value(QStringLiteral("MEMO")).toString().trimmed());
        e_lon6->setText(row.value(QStringLiteral("OLD_LON6")).toString().trimmed());
        WsSelect(dbc_category, row.value(QStringLiteral("CAT_ID")));
        WsSelect(dbc_skill, row.value(QStringLiteral("SKILL_ID")));
        WsSelect(dbc_model, row.value(QStringLiteral("CARTYPE_ID")));
        ce_hours->setValue(row.value(QStringLiteral("HOURS")).toDouble());
        dbc_derivative->setCurrentText(row.value(QStringLiteral("DERIVATIVE_3AN")).toString());
        e_derivative->setText(row.value(QStringLiteral("DERIVATIVE_2AN")).toString());
    }
    // A root node takes no category, skill, hours, model or derivative. Below it a manufacturer's
    // item keeps its code, hours, model and derivative locked, while its category, skill,
    // description and memo stay open to the user.
    const bool belowRoot = level > 0;
    const bool own = !manufacturerItem;
    e_code2->setReadOnly(manufacturerItem);
    dbc_category->setEnabled(belowRoot);
    dbc_skill->setEnabled(belowRoot);
    for (QWidget *w : std::initializer_list<QWidget *>{ce_hours, dbc_model, dbc_derivative, e_derivative})
        w->setEnabled(belowRoot && own);
    // Must come after the rules above, since it overrides them: in a view-only window nothing may
    // be left enabled by the level or the origin.
    if (!editable)
        for (QWidget *w : std::initializer_list<QWidget *>{e_code2, e_description, dbc_category, ce_hours, dbc_skill,
                                                           dbc_model, dbc_derivative, e_derivative, m_memo})
            w->setEnabled(false);
    if (!e_code2->isReadOnly())
        e_code2->setFocus();
    else
        e_description->setFocus();
}

// Checks run from the cheapest to the query, and each refusal puts the focus on the field to be
// corrected. Only the last step writes, so a false result means that this form has stored nothing
// in labourId.
bool Tlabour_item_frm::Save()
{
    const QString own = e_code2->text().trimmed();
    if (own.isEmpty()) {
        WsMessage(1000273, QStringLiteral("Code required !"));
        e_code2->setFocus();
        return false;
    }
    // Only "too short" is tested, because Setup already limits the field. With a fixed length of
    // 2, "5" is refused and "05" passes.
    if (fixedLength > 0 && own.size() < fixedLength) {
        WsMessage(0, GetLangText(1004514, QStringLiteral("A kód hossza pontosan")) + QLatin1Char(' ') +
                         QString::number(fixedLength) + QLatin1Char('!'));
        e_code2->setFocus();
        return false;
    }
    if (e_description->text().trimmed().isEmpty()) {
        WsMessage(1000275, QStringLiteral("Description required !"));
        e_description->setFocus();
        return false;
    }
    // The stored code is the parent's code followed by the own part: "21" and "05" give "2105".
    const QString code = c_code1->text() + own;
    // 0 stands for "no model" and matches the nvl in the query below, so two labours without a
    // model collide on the same code just as two of the same model do.
    const int model = LabourComboId(dbc_model);
    // The same code may stand for several models; one model keeps it once.
    const QVariantMap other = WsRow(QStringLiteral("select lab_id from labour_codes where code = :pcode and lab_id <> "
                                                   ":pid and nvl(cartype_id, 0) = :pmodel"),
                                    {{QStringLiteral("pcode"), code},
                                     {QStringLiteral("pid"), labourId},
                                     {QStringLiteral("pmodel"), model}});
    if (!other.isEmpty()) {
        WsMessage(1002037, QStringLiteral("Code already exists !"));
        e_code2->setFocus();
        return false;
    }
    const int category = LabourComboId(dbc_category);
    const QString derivative = dbc_derivative->currentText();
    // The id is sent as an input only for an update. For an insert the same name is requested as
    // an output further down, so it must not be in this list.
    TWsParams params;
    if (labourId > 0)
        params.append({QStringLiteral("pLAB_ID"), labourId});
    // The category decides whether the node is an item: with category 7 the type is 2, the
    // category 7 and the last-level mark "y"; with none all three go as null. Unset parent, skill
    // and model ids are likewise sent as null, not as 0.
    params += TWsParams{
        {QStringLiteral("pREF_ID"), parentId > 0 ? QVariant(parentId) : QVariant()},
        {QStringLiteral("pLABOUR_LEVEL"), int(std::lround(ce_level->text().toDouble()))},
        {QStringLiteral("pORIGN_ID"), CheckBox1->isChecked() ? 1 : 2},
        {QStringLiteral("plang"), WsLangId()},
        {QStringLiteral("pCODE"), code},
        {QStringLiteral("pOLD_LON6"), e_lon6->text()},
        {QStringLiteral("pdescription"), e_description->text().trimmed()},
        {QStringLiteral("pQUALIFIER"), m_memo->toPlainText()},
        {QStringLiteral("pWITYPE_ID"), category > 0 ? QVariant(2) : QVariant()},
        {QStringLiteral("pCAT_ID"), category > 0 ? QVariant(category) : QVariant()},
        {QStringLiteral("pLAST_LEVEL"), category > 0 ? QVariant(QStringLiteral("y")) : QVariant()},
        {QStringLiteral("pSKILL_ID"), LabourComboId(dbc_skill) > 0 ? QVariant(LabourComboId(dbc_skill)) : QVariant()},
        {QStringLiteral("pCARTYPE_ID"), model > 0 ? QVariant(model) : QVariant()},
        {QStringLiteral("pDERIVATIVE_3AN"), derivative == QLatin1String(" ") ? QVariant() : QVariant(derivative)},
        {QStringLiteral("pDERIVATIVE_2AN"), e_derivative->text()},
        {QStringLiteral("pHOURS"), ce_hours->value()},
        {QStringLiteral("pfrom_import"), 1},
        {QStringLiteral("pcommit"), QStringLiteral("y")},
    };
    try {
        const QVariantMap out = WsProc(labourId > 0 ? QStringLiteral("UPDATE_LABOUR") : QStringLiteral("INSERT_LABOUR"),
                                       params, labourId > 0 ? QStringList() : QStringList{QStringLiteral("pLAB_ID")});
        // Keeping the new id lets EditLabourItem hand it to the caller, and a further Save on this
        // form would update the record instead of inserting it again.
        if (labourId <= 0)
            labourId = out.value(QStringLiteral("pLAB_ID")).toInt();
    } catch (const std::exception &e) {
        WsShowError(this, e);
        return false;
    }
    return true;
}

// The reference parameters are written only after an accepted close; a cancel leaves them
// untouched. Note that code changes its meaning: it comes in as the parent's code ("21") and goes
// out as the node's full code ("2105"). A labourId of 0 asks for a new node and returns its id,
// and a categoryId of 0 on return means the node is no orderable item.
bool EditLabourItem(int &labourId, int parentId, int level, int fixedLength, const QString &ownCode, QString &code,
                    QString &description, int &categoryId, bool manufacturerItem, bool editable)
{
    // The active window is the Qt parent, but the unique_ptr deletes the form first, at the end of
    // this function. Until then its fields can still be read, although the window is already
    // closed.
    auto form = std::make_unique<Tlabour_item_frm>(QApplication::activeWindow());
    form->Setup(labourId, parentId, level, fixedLength, code, ownCode, manufacturerItem, editable);
    if (form->ShowModal() != QDialog::Accepted)
        return false;
    labourId = form->labourId;
    code = form->c_code1->text() + form->e_code2->text().trimmed();
    description = form->e_description->text().trimmed();
    categoryId = LabourComboId(form->dbc_category);
    return true;
}
