/*
 * Lets the user pick one of several text lines in a modal dialog and hands back its index.
 * SelectScheduleItem runs the form and reads the row after it closes, so the index matches the
 * order of the lines passed in; ScheduleItemLine builds such a line from an entry's data.
 */
#include "frontoffice/scheduling/selectschitem.h"

#include "base/datetext.h"
#include "base/formatsettings.h"
#include "base/langtext.h"
#include "controls/zbuttons.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

Tselect_sch_item_frm::Tselect_sch_item_frm(const QStringList &lines, QWidget *owner) : TZForm(owner)
{
    SetName(QStringLiteral("select_sch_item_frm"));
    setWindowTitle(QStringLiteral("Kérem válasszon a listából"));
    auto *page = new QVBoxLayout(this);
    lb_items = new QListWidget(this);
    lb_items->setObjectName(QStringLiteral("lb_items"));
    lb_items->addItems(lines);
    // Selecting the first line lets Enter accept at once through the default button.
    if (!lines.isEmpty())
        lb_items->setCurrentRow(0);
    page->addWidget(lb_items);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    b_ok = NamedButton(this, "b_ok", GetLangText(1000519, QStringLiteral("&Kiválaszt")));
    b_cancel = NamedButton(this, "b_cancel", GetLangText(1000149, QStringLiteral("&Mégsem")));
    buttons->addWidget(b_ok);
    buttons->addWidget(b_cancel);
    page->addLayout(buttons);
    b_ok->setDefault(true);
    // OK does nothing without a current row, so with an empty list only Cancel or closing ends the
    // dialog.
    connect(b_ok, &QPushButton::clicked, this, [this] {
        if (lb_items->currentRow() >= 0)
            accept();
    });
    connect(b_cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(lb_items, &QListWidget::itemDoubleClicked, this, [this] { accept(); });
    resize(420, 240);
    FinishCreate();
}

int SelectScheduleItem(QWidget *owner, const QStringList &lines)
{
    Tselect_sch_item_frm form(lines, owner ? owner : QApplication::activeWindow());
    if (form.exec() != QDialog::Accepted)
        return -1;
    // The form is still alive here, so its list can be read after exec() has returned.
    return form.lb_items->currentRow();
}

QString ScheduleItemLine(const QString &description, const QDateTime &start, const QDateTime &end)
{
    const TFormatSettings settings = TFormatSettings::Current();
    // Dates follow the workstation's short format, while the times are fixed: an entry from 08:00
    // to 09:30 reads "description 08:00 date - 09:30 date".
    const auto day = [&settings](const QDateTime &at) {
        return qiro::FormatDateText(at, settings.ShortDateFormat, settings);
    };
    return description + u' ' + start.toString(QStringLiteral("hh:mm")) + u' ' + day(start) + QStringLiteral(" - ") +
           end.toString(QStringLiteral("hh:mm")) + u' ' + day(end);
}
