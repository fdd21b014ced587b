-- The ledger's indexes of a year's turnover per account, of a period's VAT items and of
-- the trays' keys, and the trays' own by document, for a database made before the books'
-- table file had them (a new database has them from there).
CREATE INDEX IF NOT EXISTS fkv_forgalom_chart_day ON fkv_forgalom (fkv_id, dim2_kont_datum, kont_status, bizonylattipus,
    ki_javit, kit_javit, kont_tipus, kont_t_k, kont_osszeg);
CREATE INDEX IF NOT EXISTS fkv_forgalom_day ON fkv_forgalom (dim2_kont_datum);
-- The trays' bookings find a document's and an item's lines by its tray key: each line
-- carries the keys of one tray kind only.
CREATE INDEX IF NOT EXISTS fkv_forgalom_invoice_item ON fkv_forgalom (t_sztorzs_id) WHERE t_sztorzs_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS fkv_forgalom_cash ON fkv_forgalom (t_ptarfej_id) WHERE t_ptarfej_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS fkv_forgalom_cash_item ON fkv_forgalom (t_ptorzs_id) WHERE t_ptorzs_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS fkv_forgalom_bank ON fkv_forgalom (t_bankfej_id) WHERE t_bankfej_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS fkv_forgalom_bank_item ON fkv_forgalom (t_btorzs_id) WHERE t_btorzs_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS fkv_forgalom_internal ON fkv_forgalom (t_befej_id) WHERE t_befej_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS fkv_forgalom_internal_item ON fkv_forgalom (t_betorz_id) WHERE t_betorz_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS fkv_forgalom_other ON fkv_forgalom (t_egyebfej_id) WHERE t_egyebfej_id IS NOT NULL;
CREATE INDEX IF NOT EXISTS fkv_forgalom_other_item ON fkv_forgalom (t_etorzs_id) WHERE t_etorzs_id IS NOT NULL;
-- A tray document's items are read by their document's key; an invoice's tray document
-- is found by the invoice it comes from and by its number.
CREATE INDEX IF NOT EXISTS talca_szamla_torzs_head ON talca_szamla_torzs (t_szlafej_id);
CREATE INDEX IF NOT EXISTS talca_penztar_torzs_head ON talca_penztar_torzs (t_ptarfej_id);
CREATE INDEX IF NOT EXISTS talca_bank_torzs_head ON talca_bank_torzs (t_bankfej_id);
CREATE INDEX IF NOT EXISTS talca_belsobiz_torzs_head ON talca_belsobiz_torzs (t_befej_id);
CREATE INDEX IF NOT EXISTS talca_egyeb_torzs_head ON talca_egyeb_torzs (t_egyebfej_id);
CREATE INDEX IF NOT EXISTS talca_szamla_fej_origin ON talca_szamla_fej (t_szlafej_kulsoid);
CREATE INDEX IF NOT EXISTS talca_szamla_fej_number ON talca_szamla_fej (t_szlafej_bizszama);
