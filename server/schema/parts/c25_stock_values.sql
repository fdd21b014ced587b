-- The stock value of an article at a site: what its quantity on hand in the site's own
-- places cost, at the moving average of the certified purchase prices of the receipts.
-- Recomputed from the article's movements when a posted movement's price is corrected.
CREATE TABLE article_stock_value (
    art_id      INTEGER NOT NULL,
    site_id     INTEGER NOT NULL,
    quantity    NUMBER(14,4) NOT NULL DEFAULT 0,
    stock_value NUMBER(16,4) NOT NULL DEFAULT 0,
    storeprice  NUMBER(16,4),
    calc_date   DATE,
    PRIMARY KEY (art_id, site_id)
);
