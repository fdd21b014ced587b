#pragma once
// Builds one page of the deal card's page controls: captioned controls two to a row,
// each named as the card's code refers to it.

#include "base/langtext.h"
#include "controls/zcomboedit.h"
#include "controls/zdateedit.h"
#include "controls/zdateutils.h"
#include "controls/zextctrls.h"
#include "controls/znumedit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDateTime>
#include <QLineEdit>
#include <QGridLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "rpc/dataset.h"

// Builds one page of the sale tab: captioned controls two to a row.
class TNcarPageBuilder
{
public:
    TNcarPageBuilder(TZPageControl *pages, QWidget *&page, const char *name, int textId, const char *caption)
    {
        // A long page scrolls instead of squeezing its rows.
        auto *scroll = new QScrollArea(pages);
        scroll->setObjectName(QLatin1String(name));
        scroll->setWidgetResizable(true);
        scroll->setFrameShape(QFrame::NoFrame);
        m_page = new QWidget(scroll);
        scroll->setWidget(m_page);
        page = scroll;
        pages->addTab(page, GetLangText(textId, QString::fromUtf8(caption)));
        m_grid = new QGridLayout(m_page);
    }
    // Builds into a group or panel already placed on a page, without a tab of its own.
    explicit TNcarPageBuilder(QWidget *container) : m_page(container), m_grid(new QGridLayout(container)) {}
    template <class T> T *add(T *&control, const char *name, const char *caption = nullptr)
    {
        control = new T(m_page);
        control->setObjectName(QLatin1String(name));
        place(control, caption);
        return control;
    }
    QCheckBox *box(QCheckBox *&control, const char *name, int textId, const char *caption)
    {
        control = new QCheckBox(GetLangText(textId, QString::fromUtf8(caption)), m_page);
        control->setObjectName(QLatin1String(name));
        place(control, nullptr);
        return control;
    }
    QRadioButton *radio(QRadioButton *&control, const char *name, int textId, const char *caption)
    {
        control = new QRadioButton(GetLangText(textId, QString::fromUtf8(caption)), m_page);
        control->setObjectName(QLatin1String(name));
        // The insurance flags are separate columns: each button stands for itself.
        control->setAutoExclusive(false);
        place(control, nullptr);
        return control;
    }
    TZCurrencyEdit *number(TZCurrencyEdit *&control, const char *name, const char *caption, const char *format)
    {
        add(control, name, caption);
        control->SetDisplayFormat(QLatin1String(format));
        return control;
    }
    QPlainTextEdit *memo(QPlainTextEdit *&control, const char *name, const char *caption)
    {
        add(control, name, caption);
        control->setMaximumHeight(60);
        return control;
    }
    void put(QWidget *control, const char *caption = nullptr) { place(control, caption); }
    // A control across the whole width, on a row of its own.
    void wide(QWidget *control)
    {
        if (m_col > 0) {
            m_col = 0;
            ++m_row;
        }
        m_grid->addWidget(control, m_row++, 0, 1, 4);
    }
    QLabel *label(const char *caption)
    {
        return lastLabel = new QLabel(QString::fromUtf8(caption), m_page);
    }
    // The label of the last captioned control.
    QLabel *lastLabel = nullptr;
    void finish() { m_grid->setRowStretch(m_row + 1, 1); }
    // The widget the page's controls stand on (inside its scroll area).
    QWidget *content() const { return m_page; }
    QGridLayout *grid() const { return m_grid; }

private:
    void place(QWidget *control, const char *caption)
    {
        if (caption) {
            m_grid->addWidget(label(caption), m_row, m_col);
            lastLabel->setBuddy(control);
            m_grid->addWidget(control, m_row, m_col + 1);
        } else {
            lastLabel = nullptr;
            m_grid->addWidget(control, m_row, m_col, 1, 2);
        }
        m_col += 2;
        if (m_col >= 4) {
            m_col = 0;
            ++m_row;
        }
    }
    QWidget *m_page = nullptr;
    QGridLayout *m_grid = nullptr;
    int m_row = 0, m_col = 0;
};


// The card loaders' display kinds: a column of the deal row or the price row into its
// control (null: empty text, key 0, number 0, no date, box clear).
namespace ncarload {

inline const TField *nsField(const TDataSet *set, const char *name)
{
    if (!set || !set->Active() || set->RecordCount() == 0)
        return nullptr;
    return set->FindField(QLatin1String(name));
}

inline QVariant nsValue(const TDataSet *set, const char *name)
{
    const TField *f = nsField(set, name);
    return f ? f->Value() : QVariant();
}

// The loader's display kinds.
inline void nsText(QLineEdit *edit, const TDataSet *set, const char *column)
{
    edit->setText(nsValue(set, column).toString());
}

inline void nsMemo(QPlainTextEdit *memo, const TDataSet *set, const char *column)
{
    memo->setPlainText(nsValue(set, column).toString());
}

inline void nsNameKey(TZComboEdit *edit, const TDataSet *set, const char *name, const char *key)
{
    edit->setText(nsValue(set, name).toString());
    const QVariant id = nsValue(set, key);
    edit->SetCustomValue(id.isNull() ? 0 : id.toInt());
}

inline void nsNumber(TZCurrencyEdit *edit, const TDataSet *set, const char *column)
{
    edit->SetValue(nsValue(set, column).toDouble());
}

inline void nsDate(TZDateEdit *edit, const TDataSet *set, const char *column)
{
    const QDateTime date = nsValue(set, column).toDateTime();
    edit->SetDate(date.isValid() ? qiro::ToDateTime(date) : NoDate);
}

inline void nsFlag(QAbstractButton *box, const TDataSet *set, const char *column)
{
    box->setChecked(!nsValue(set, column).isNull());
}

} // namespace ncarload
