#pragma once
// The banded table view: the table view with its columns grouped under band
// headers (a row of captions above the column headers, each spanning its columns).
// It takes the banded views' style sheet, lets the copy keys copy whatever the
// copying option says and has no column-header menu of its own.

#include "controls/zgrid.h"

class TZcxGridDBBandedTableView;

// The language link of a band caption; the first "&" goes, as for columns.
using TZcxGridBandCaption = TZItemCaption;

class TZcxGridBand : public QObject
{
    Q_OBJECT
public:
    explicit TZcxGridBand(TZcxGridDBBandedTableView *view);
    ~TZcxGridBand() override;
    TZcxGridBandCaption *Language() const { return m_language.get(); }
    QString Caption() const { return m_caption; }
    void SetCaption(const QString &caption);
    bool Visible() const { return m_visible; }
    void SetVisible(bool value);
    int Index() const;

private:
    TZcxGridDBBandedTableView *m_view;
    std::unique_ptr<TZcxGridBandCaption> m_language;
    QString m_caption;
    bool m_visible = true;
};

class TZcxGridDBBandedTableView : public TZcxGridDBTableView
{
    Q_OBJECT
public:
    explicit TZcxGridDBBandedTableView(QWidget *parent = nullptr);
    ~TZcxGridDBBandedTableView() override;

    TZcxGridBand *CreateBand();
    int BandCount() const { return int(m_bands.size()); }
    TZcxGridBand *Bands(int index) const { return m_bands.value(index); }
    // The band a column stands under (-1: none).
    int ColumnBandIndex(const TZcxGridDBColumn *column) const { return m_columnBands.value(column, -1); }
    void SetColumnBandIndex(TZcxGridDBColumn *column, int band);
    // Where a band's header lies, in the view's coordinates (empty when it shows
    // no visible column).
    QRect BandHeaderRect(int band) const;
    QWidget *BandHeader() const;
    void BandsChanged();

protected:
    int ExtraHeaderHeight() const override;
    void PlaceExtraHeader(const QRect &area) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    class Header;
    QList<TZcxGridBand *> m_bands;
    QHash<const TZcxGridDBColumn *, int> m_columnBands;
    Header *m_bandHeader;
};
using TZcxGridBandedTableView = TZcxGridDBBandedTableView;
using TZcxGridDBBandedColumn = TZcxGridDBColumn;
