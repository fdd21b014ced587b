/*
 * Ties an edit field to a record of another area and runs the chooser that finds it. TaskLinkRow
 * builds the edit with its button and routes clicks and leaving the field to ChooseTaskLink, which
 * picks the chooser by kind and, on a choice, writes both the text and a value held as a property
 * of the edit. That value, not the text, tells whether something is chosen, and typing clears it.
 * The vehicle choosers come from function slots that may still be empty, the order and marketing
 * ones from openers called by name.
 */
#include "crm/tasklinkhooks.h"
#include "base/serviceslots.h"

#include "admin/worker.h"

#include "controls/zbuttons.h"
#include "controls/zmessagedlg.h"
#include "crm/crmwidgets.h"
#include "crm/tasktypes.h"
#include "masterdata/attachments/attachmentform.h"
#include "masterdata/register/masterregister.h"
#include "masterdata/sites/brands.h"
#include "partners/partnersearchhooks.h"
#include "shell/moduleopeners.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>

#include <algorithm>

namespace qiro::crm {

// Returns the slot by reference, so one accessor serves to fill it, test it and run it. As a local
// static it is built on the first call, whichever area asks first at start-up.
TTaskLinkHooks::VehicleOrderChooser &TTaskLinkHooks::VehicleOrder()
{
    static VehicleOrderChooser hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

TTaskLinkHooks::VehicleChooser &TTaskLinkHooks::Vehicle()
{
    static VehicleChooser hook;
    QIRO_NOTE_SLOT(hook);
    return hook;
}

bool ChooseTaskVehicleOrder(QString &ownOrderNo, bool used)
{
    // An empty std::function throws when it is called, so the slot is tested first. `ownOrderNo`
    // keeps its text on this way out.
    if (!TTaskLinkHooks::VehicleOrder()) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return false;
    }
    return TTaskLinkHooks::VehicleOrder()(ownOrderNo, used);
}

int ChooseTaskNcarCode(bool design, int currentId, QString &text)
{
    using qiro::partners::TPartnerSearchHooks;
    using qiro::partners::TVehicleCodeKind;
    auto &hook = TPartnerSearchHooks::VehicleCode();
    if (!hook) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return 0;
    }
    return hook(design ? TVehicleCodeKind::Design : TVehicleCodeKind::Equipment, currentId, text);
}

int ChooseTaskOrderLink(QWidget *owner, TTaskOrderLink kind, int currentId, int customerId, QString &text)
{
    // The opener writes the chosen id and its text through the last two arguments.
    int id = 0;
    // Starts as the caller's text, so an opener that writes an id but no text leaves the old text
    // in place.
    QString chosen = text;
    // The addresses of two locals travel as void pointers. They are valid just until Call returns,
    // so an opener has to write through them before that and must not keep them.
    const QVariant idOut = QVariant::fromValue<void *>(&id), textOut = QVariant::fromValue<void *>(&chosen);
    bool called = false;
    switch (kind) {
    case TTaskOrderLink::Action:
        called = TModuleOpeners::Call(owner, QStringLiteral("ChooseMarketingAction"), {currentId, text, idOut, textOut},
                                      QStringLiteral("marketing"));
        break;
    case TTaskOrderLink::RepairOrder:
        // Unlike the other two kinds, this opener gets neither the current id nor the typed text,
        // so it has no hint of what the edit held.
        called = TModuleOpeners::Call(owner, QStringLiteral("ChooseRepairOrder"),
                                      {QString(), QString(), 0, QVariantList{}, idOut, textOut}, QStringLiteral("service"));
        break;
    case TTaskOrderLink::BuyerOrder:
        called = TModuleOpeners::Call(owner, QStringLiteral("ChooseBuyerOrderItems"),
                                      {customerId, text, QStringLiteral("1,2,3,4"), idOut, textOut},
                                      QStringLiteral("stock"));
        break;
    }
    // `id` is still 0 when the opener ran but wrote nothing, which counts as no choice.
    if (!called || id <= 0)
        return 0;
    if (kind == TTaskOrderLink::BuyerOrder) {
        // The first chosen order's number, as the order register writes it.
        try {
            // Replaces whatever text the opener gave with the number read for `id`. The result
            // column is looked up in upper case although the query names it in lower case.
            chosen = qiro::masterdata::RegisterQueryRow(
                         QStringLiteral("select prefix_str(order_prefix, order_year, order_serial) ordnum "
                                        "from buyer_order_head where buyer_order_head_id = :id"),
                         {{QStringLiteral("id"), id}})
                         .value(QStringLiteral("ORDNUM"))
                         .toString();
        } catch (const std::exception &e) {
            qiro::masterdata::ShowRegisterError(owner, e);
            return 0;
        }
        // An order without a readable number is treated as not chosen, so an edit never keeps an
        // id with no text beside it.
        if (chosen.isEmpty())
            return 0;
    }
    // The caller's text is touched here and nowhere earlier, so a failed or abandoned choice
    // leaves it unchanged.
    text = chosen;
    return id;
}

int ChooseTaskVehicle(QString &plate, const TTaskVehicleLookup &lookup)
{
    if (!TTaskLinkHooks::Vehicle()) {
        AppMessageDlg(TModuleOpeners::NotAvailableText({QStringLiteral("vehicles")}), mtInformation, mbOK);
        return 0;
    }
    return TTaskLinkHooks::Vehicle()(plate, lookup);
}

namespace {

// Name of the dynamic property that carries the kept value. Setting it to an invalid QVariant
// removes it, which is how "nothing chosen" is stored.
const char *const kTaskLinkValue = "taskLinkValue";

// ChooseAttachment: the attachment register as a chooser; the path of the chosen file.
int chooseTaskAttachment(QString &path)
{
    const int id = ShowAttachmentForm(0, false, false, 2, false, nullptr, false);
    if (id <= 0)
        return 0;
    try {
        // Directory and name are joined as they are, with no separator put between them: "docs/"
        // and "a.pdf" give "docs/a.pdf".
        path = qiro::masterdata::RegisterQueryRow(
                   QStringLiteral("select attachment_dir || attachment_name filename from attachment "
                                  "where attachment_id = :id"),
                   {{QStringLiteral("id"), id}})
                   .value(QStringLiteral("FILENAME"))
                   .toString();
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(nullptr, e);
        return 0;
    }
    return id;
}

} // namespace

QVariant TaskLinkValue(const QLineEdit *edit)
{
    return edit->property(kTaskLinkValue);
}

void SetTaskLinkValue(QLineEdit *edit, const QVariant &value)
{
    edit->setProperty(kTaskLinkValue, value);
}

QString TaskLinkText(const QLineEdit *edit)
{
    // Tests the kept value, not its type, so the order number text of a vehicle passes as well as
    // a numeric id.
    return TaskLinkValue(edit).isValid() ? edit->text() : QString();
}

int TaskLinkId(const QLineEdit *edit)
{
    // Meant for the kinds that keep an id. A kept order number is text and goes through toInt as
    // well: "N-120" gives 0, but "120" would give 120.
    return std::max(0, TaskLinkValue(edit).toInt());
}

void SetTaskLinkId(QLineEdit *edit, int id, const QString &text)
{
    // setText does not emit textEdited, so the handler in TaskLinkRow that drops the kept value
    // stays out of this.
    edit->setText(id > 0 ? text : QString());
    SetTaskLinkValue(edit, id > 0 ? QVariant(id) : QVariant());
}

// Works on a copy of the edit's text and collects the choice in `value`. The edit is written at
// the very end and just when `value` became valid, so each branch can simply leave it alone for
// "nothing chosen".
bool ChooseTaskLink(QWidget *owner, QLineEdit *edit, TTaskLinkKind kind, int customerId, int principalId,
                    const QString &principalName)
{
    QString text = edit->text().trimmed();
    const int currentId = TaskLinkValue(edit).toInt();
    QVariant value;
    switch (kind) {
    case TTaskLinkKind::NewCar:
    case TTaskLinkKind::UsedCar:
        // The two vehicle order kinds keep the order number text itself as the value; the other
        // kinds keep an id.
        if (ChooseTaskVehicleOrder(text, kind == TTaskLinkKind::UsedCar))
            value = text;
        break;
    case TTaskLinkKind::Car:
        if (const int id = ChooseTaskVehicle(text); id > 0)
            value = id;
        break;
    case TTaskLinkKind::NcarType:
    case TTaskLinkKind::NcarDesign:
        if (const int id = ChooseTaskNcarCode(kind == TTaskLinkKind::NcarDesign, currentId, text); id > 0)
            value = id;
        break;
    case TTaskLinkKind::Action:
    case TTaskLinkKind::RepairOrder:
    case TTaskLinkKind::BuyerOrder: {
        const TTaskOrderLink link = kind == TTaskLinkKind::Action        ? TTaskOrderLink::Action
                                    : kind == TTaskLinkKind::RepairOrder ? TTaskOrderLink::RepairOrder
                                                                         : TTaskOrderLink::BuyerOrder;
        if (const int id = ChooseTaskOrderLink(owner, link, currentId, customerId, text); id > 0)
            value = id;
        break;
    }
    case TTaskLinkKind::File:
        if (const int id = chooseTaskAttachment(text); id > 0)
            value = id;
        break;
    case TTaskLinkKind::Brand: {
        // The make list opens on the typed name.
        QString name = text;
        if (const int id = ChooseBrand(0, name, false, false, false, false, false); id > 0) {
            text = name;
            value = id;
        }
        break;
    }
    case TTaskLinkKind::TaskType: {
        QString name = text;
        if (const int id = ChooseTaskType(currentId, name, false, false); id > 0) {
            text = name;
            value = id;
        }
        break;
    }
    case TTaskLinkKind::Worker:
    case TTaskLinkKind::Subordinate: {
        // The worker chooser takes the typed text as its start and hands the chosen name back
        // through this separate string.
        QString name;
        const bool under = kind == TTaskLinkKind::Subordinate;
        // Under a principal the worker list offers everyone under him; the text only starts it.
        if (const int id = ChooseWorker(0, text, false, false, &name, nullptr, nullptr, false, under,
                                        under ? principalId : 0, under ? principalName : QString());
            id > 0) {
            text = name;
            value = id;
        }
        break;
    }
    }
    // Typed text survives an abandoned choice, still with no kept value, so leaving the edit again
    // will choose again.
    if (!value.isValid())
        return false;
    edit->setText(text);
    SetTaskLinkValue(edit, value);
    return true;
}

QWidget *TaskLinkRow(QWidget *parent, QLineEdit *&edit, TZButton *&button, const char *name, const char *buttonName,
                     int maxLength, TTaskLinkKind kind, const TTaskLinkPanel &panel)
{
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    edit = new QLineEdit(box);
    edit->setObjectName(QString::fromLatin1(name));
    // With 0 or less Qt's own limit stays. The limit also cuts a text set by code, so a long
    // record name may be shown shortened while its id is kept whole.
    if (maxLength > 0)
        edit->setMaxLength(maxLength);
    button = CrmButton(buttonName, 0, "...", box);
    button->setFixedWidth(28);
    row->addWidget(edit, 1);
    row->addWidget(button);
    QLineEdit *e = edit;
    // The handlers hold copies of the panel's functions and use `box` as context, so they end with
    // the row; whatever those functions capture has to live as long. A function left empty counts
    // as customer 0 or principal 0 with no name.
    const auto choose = [box, e, kind, panel] {
        const QPair<int, QString> principal = panel.principal ? panel.principal() : QPair<int, QString>();
        if (ChooseTaskLink(box, e, kind, panel.customer ? panel.customer() : 0, principal.first, principal.second) &&
            panel.changed)
            panel.changed();
    };
    QObject::connect(button, &QPushButton::clicked, box, choose);
    // textEdited comes from typing, not from setText, so a choice written by ChooseTaskLink does
    // not drop its own value.
    QObject::connect(edit, &QLineEdit::textEdited, box, [e, panel] {
        SetTaskLinkValue(e, QVariant());
        if (panel.changed)
            panel.changed();
    });
    // Also emitted on Return. A kept value stops the chooser from opening again each time the
    // focus leaves an edit already settled.
    QObject::connect(edit, &QLineEdit::editingFinished, box, [e, panel, choose] {
        if (!e->isReadOnly() && !TaskLinkValue(e).isValid() && !e->text().trimmed().isEmpty() &&
            !(panel.quiet && panel.quiet()))
            choose();
    });
    return box;
}

void ReopenTaskModels(QListWidget *models, int brandId, const QStringList &ticked)
{
    // Rebuilding the list and setting its ticks would otherwise reach the panel as changes made by
    // the user.
    const QSignalBlocker block(models);
    models->clear();
    if (brandId <= 0)
        return;
    try {
        for (const QVariantMap &row : qiro::masterdata::RegisterQueryRows(
                 QStringLiteral("select distinct model from ncar_model where brand_id = :brand and deleted is null "
                                "order by 1"),
                 {{QStringLiteral("brand"), brandId}})) {
            const QString model = row.value(QStringLiteral("MODEL")).toString();
            auto *item = new QListWidgetItem(model, models);
            item->setData(Qt::UserRole, model);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            // Names are compared exactly, case included. A ticked name that the new make does not
            // have gets no item, so it is lost from the choice.
            item->setCheckState(ticked.contains(model) ? Qt::Checked : Qt::Unchecked);
        }
    } catch (const std::exception &e) {
        qiro::masterdata::ShowRegisterError(models, e);
    }
}

// Returns the names in list order; nothing ticked gives an empty list.
QStringList TaskModelsTicked(const QListWidget *models)
{
    QStringList names;
    for (int i = 0; i < models->count(); ++i)
        if (models->item(i)->checkState() == Qt::Checked)
            names << models->item(i)->text();
    return names;
}

} // namespace qiro::crm
