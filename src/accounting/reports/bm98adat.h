#pragma once
// The BOX data editor: one data row of a BOX (general-ledger turnover with its side,
// reversal, dimension and vehicle filters; another BOX collected; a sector or a constant
// series), with the constant and the operations by which the row's value enters the
// BOX. The vehicle filter is composed from the chosen keys only.

#include "accounting/core/boxdata.h"
#include "controls/zform.h"

#include <QList>

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;
class QWidget;
class TZButton;

class Tbm98adat_form : public TZForm
{
    Q_OBJECT
public:
    Tbm98adat_form(const QString &reportId, const QString &labelId, const QString &rowId, QWidget *parent = nullptr);

    struct TSlot
    {
        int dimId = 0;
        QChar kind = u'N';
        QString column, table, keyColumn, name1, name2, type1, type2;
        QCheckBox *check = nullptr;
        QComboBox *list = nullptr;
        bool opened = false;
    };

    QRadioButton *rbFokonyvi = nullptr, *rbGyujto = nullptr, *rbAgazati = nullptr, *rbKonstans = nullptr;
    QCheckBox *cbTartozik = nullptr, *cbKovetel = nullptr, *cbNemStorno = nullptr, *cbStorno = nullptr;
    QWidget *itemFilters = nullptr, *dimPanel = nullptr;
    QGroupBox *carPanel = nullptr, *boxPanel = nullptr, *sectorPanel = nullptr, *constPanel = nullptr;
    QComboBox *cbJelleg = nullptr, *cbKategoria = nullptr, *cbBox = nullptr, *cbAgazat = nullptr, *cbConstans = nullptr;
    QCheckBox *cbJellegNem = nullptr, *cbKategoriaNem = nullptr, *cbAktualis = nullptr;
    QButtonGroup *grpMuvelet = nullptr, *grpBoxMuvelet = nullptr, *grpEredmeny = nullptr;
    QLineEdit *edKonstans = nullptr;
    QCheckBox *cbAbszolut = nullptr;
    QLabel *keyPanel = nullptr;
    TZButton *btnOk = nullptr, *btnMentesUj = nullptr, *btnMegsem = nullptr, *btnKonstansEditor = nullptr;
    QList<TSlot> dimSlots;

    QString Mode() const { return m_mode; }
    // The slot of the dimension, or null.
    TSlot *SlotOf(int dimId);
    // Saves in the current mode; false when a value is refused (the window stays).
    bool Save();
    bool SaveAsNew();
    // The vehicle filter as the panel shows it.
    TBoxCarFilter CarFilter() const;

private:
    void buildSlots();
    void fillConstantSeries();
    void openSlot(TSlot &s);
    void frissita();
    void torles();
    void typeChanged();
    void setCarFilter(const TBoxCarFilter &f);
    void updateCarControls();
    static QString slotValue(const TSlot &s);
    static void setSlotValue(TSlot &s, const QString &value);
    QChar type() const;

    QString m_report, m_label, m_row, m_mode;
    QString m_loadedAdatId, m_loadedGyujtoId;
};

// Shows the editor modally for a new row (no row id) or the given row of the BOX.
void ShowBoxDataEditor(const QString &reportId, const QString &labelId, const QString &rowId);
