#pragma once
// A search window's page of captioned controls, two to a row: a caption (a text id with
// its default text in UTF-8, or the text alone for id 0), the control and an optional
// second control beside it.

#include "base/langtext.h"

#include <QGridLayout>
#include <QLabel>
#include <QString>
#include <QWidget>

class TCaptionedGrid
{
public:
    explicit TCaptionedGrid(QWidget *page) : m_page(page), m_grid(new QGridLayout(page)) {}

    QLabel *add(int id, const char *caption, QWidget *a, QWidget *b = nullptr)
    {
        auto *label = new QLabel(GetLangText(id, QString::fromUtf8(caption)), m_page);
        label->setBuddy(a);
        m_grid->addWidget(label, m_row, m_col * 3);
        if (b) {
            m_grid->addWidget(a, m_row, m_col * 3 + 1);
            m_grid->addWidget(b, m_row, m_col * 3 + 2);
        } else {
            m_grid->addWidget(a, m_row, m_col * 3 + 1, 1, 2);
        }
        next();
        return label;
    }
    // A control without a caption, in the place of one.
    void single(QWidget *w)
    {
        m_grid->addWidget(w, m_row, m_col * 3, 1, 3);
        next();
    }
    // A control across the whole row.
    void wide(QWidget *w)
    {
        if (m_col != 0) {
            m_col = 0;
            ++m_row;
        }
        m_grid->addWidget(w, m_row++, 0, 1, 6);
    }
    void finish() { m_grid->setRowStretch(m_row + 1, 1); }

private:
    void next()
    {
        if (++m_col == 2) {
            m_col = 0;
            ++m_row;
        }
    }

    QWidget *m_page;
    QGridLayout *m_grid;
    int m_row = 0, m_col = 0;
};
