/*
 * Builds the date, time and chooser editors of the entry dialogs and places them in a caller's
 * grid layout. AddEntryPeriodRows makes its edits with the two New functions, and EntryTime later
 * joins such a pair into one moment. WireEntryWorkerEditor does no layout: it ties an editor and a
 * button, such as those from AddEntryChooserRow, to a worker id that the caller keeps.
 */
#include "frontoffice/scheduling/entrytimeedits.h"

#include "base/langtext.h"
#include "controls/zbuttons.h"

#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimeEdit>

QDateEdit *NewEntryDateEdit(QWidget *parent, const char *name, const QDate &value)
{
    auto *edit = new QDateEdit(value, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setCalendarPopup(true);
    edit->setDisplayFormat(QStringLiteral("yyyy.MM.dd"));
    return edit;
}

QTimeEdit *NewEntryTimeEdit(QWidget *parent, const char *name, const QTime &value)
{
    auto *edit = new QTimeEdit(value, parent);
    edit->setObjectName(QLatin1String(name));
    edit->setDisplayFormat(QStringLiteral("HH:mm"));
    return edit;
}

// Seconds are dropped, so an edit holding 08:30:45 gives 08:30:00, just as its HH:mm display
// shows.
QDateTime EntryTime(const QDateEdit *date, const QTimeEdit *time)
{
    return QDateTime(date->date(), QTime(time->time().hour(), time->time().minute()));
}

TEntryPeriodEdits AddEntryPeriodRows(QGridLayout *grid, int row, const QDateTime &start, const QDateTime &end)
{
    // The grid must already be installed on a widget: before that parentWidget() is null and the
    // new edits would get no parent.
    QWidget *parent = grid->parentWidget();
    TEntryPeriodEdits e;
    e.datefrom = NewEntryDateEdit(parent, "datefrom", start.date());
    e.timefrom = NewEntryTimeEdit(parent, "timefrom", start.time());
    e.dateto = NewEntryDateEdit(parent, "dateto", end.date());
    e.timeto = NewEntryTimeEdit(parent, "timeto", end.time());
    grid->addWidget(new QLabel(GetLangText(3000152, QStringLiteral("Kezdés")), parent), row, 0);
    grid->addWidget(e.datefrom, row, 1);
    grid->addWidget(e.timefrom, row, 2);
    grid->addWidget(new QLabel(GetLangText(3000153, QStringLiteral("Befejezés")), parent), row + 1, 0);
    grid->addWidget(e.dateto, row + 1, 1);
    grid->addWidget(e.timeto, row + 1, 2);
    return e;
}

QLineEdit *AddEntryChooserRow(QGridLayout *grid, int row, const QString &label, const QString &text,
                              const char *editName, const char *buttonName, TZButton *&button)
{
    QWidget *parent = grid->parentWidget();
    auto *edit = new QLineEdit(text, parent);
    edit->setObjectName(QLatin1String(editName));
    button = NamedButton(parent, buttonName, QStringLiteral("..."));
    auto *line = new QHBoxLayout;
    line->addWidget(edit, 1);
    line->addWidget(button);
    grid->addWidget(new QLabel(label, parent), row, 0);
    grid->addLayout(line, row, 1, 1, 3);
    return edit;
}

// workerId and setting are captured by reference, so both must live as long as the connections to
// the dialog; choose is copied into the handlers.
void WireEntryWorkerEditor(QWidget *dialog, QLineEdit *edit, TZButton *button, int &workerId, const bool &setting,
                           const std::function<void()> &choose)
{
    QObject::connect(button, &QPushButton::clicked, dialog, [choose] { choose(); });
    QObject::connect(edit, &QLineEdit::textEdited, dialog, [&workerId, &setting] {
        if (!setting)
            workerId = 0;
    });
    // editingFinished comes on Enter and on losing the focus. A nonzero id means the name is
    // already chosen and blank text names nobody, so neither opens the chooser.
    QObject::connect(edit, &QLineEdit::editingFinished, dialog, [edit, &workerId, &setting, choose] {
        if (!setting && workerId == 0 && !edit->text().trimmed().isEmpty() && edit->isEnabled())
            choose();
    });
}
