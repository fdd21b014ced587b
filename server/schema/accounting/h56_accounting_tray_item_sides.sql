-- The partner-account side the sending module expects for a tray item (foly_type): VT
-- customer account debit, VK customer account credit, ST supplier account debit, SK
-- supplier account credit. The posting window compares it with the side the item's
-- postings put the partner account on. Internal vouchers carry no partner, so their items
-- have no such column.
ALTER TABLE talca_szamla_torzs ADD COLUMN foly_type VARCHAR2(2);
ALTER TABLE tmp_talca_szamla_torzs ADD COLUMN foly_type VARCHAR2(2);
ALTER TABLE talca_penztar_torzs ADD COLUMN foly_type VARCHAR2(2);
ALTER TABLE tmp_talca_penztar_torzs ADD COLUMN foly_type VARCHAR2(2);
ALTER TABLE talca_bank_torzs ADD COLUMN foly_type VARCHAR2(2);
ALTER TABLE tmp_talca_bank_torzs ADD COLUMN foly_type VARCHAR2(2);
ALTER TABLE talca_egyeb_torzs ADD COLUMN foly_type VARCHAR2(2);
ALTER TABLE tmp_talca_egyeb_torzs ADD COLUMN foly_type VARCHAR2(2);

-- The demo documents as their modules send them: an outgoing invoice debits the
-- customer, an incoming one credits the supplier; a cash receipt and a bank credit settle
-- a customer, a cash payment and a bank debit a supplier; a received miscellaneous item
-- charged to a partner debits the customer, one charged by a partner credits the supplier.
UPDATE talca_szamla_torzs SET foly_type = (SELECT coalesce(h.foly_type, CASE h.beki_tipus WHEN 'K' THEN 'VT'
    WHEN 'B' THEN 'SK' END) FROM talca_szamla_fej h WHERE h.t_szlafej_id = talca_szamla_torzs.t_szlafej_id);
UPDATE tmp_talca_szamla_torzs SET foly_type = (SELECT coalesce(h.foly_type, CASE h.beki_tipus WHEN 'K' THEN 'VT'
    WHEN 'B' THEN 'SK' END) FROM tmp_talca_szamla_fej h WHERE h.t_szlafej_id = tmp_talca_szamla_torzs.t_szlafej_id);
UPDATE talca_penztar_torzs SET foly_type = (SELECT CASE h.beki_tipus WHEN 'B' THEN 'VK' ELSE 'ST' END
    FROM talca_penztar_fej h WHERE h.t_ptarfej_id = talca_penztar_torzs.t_ptarfej_id);
UPDATE tmp_talca_penztar_torzs SET foly_type = (SELECT CASE h.beki_tipus WHEN 'B' THEN 'VK' ELSE 'ST' END
    FROM tmp_talca_penztar_fej h WHERE h.t_ptarfej_id = tmp_talca_penztar_torzs.t_ptarfej_id);
UPDATE talca_bank_torzs SET foly_type = CASE WHEN beki_tipus = 'B' THEN 'VK' ELSE 'ST' END
    WHERE knyvcim_id IS NOT NULL;
UPDATE tmp_talca_bank_torzs SET foly_type = CASE WHEN beki_tipus = 'B' THEN 'VK' ELSE 'ST' END
    WHERE knyvcim_id IS NOT NULL;
UPDATE talca_egyeb_torzs SET foly_type = CASE WHEN beki_tipus = 'B' THEN 'SK' ELSE 'VT' END
    WHERE knyvcim_id IS NOT NULL;
UPDATE tmp_talca_egyeb_torzs SET foly_type = CASE WHEN beki_tipus = 'B' THEN 'SK' ELSE 'VT' END
    WHERE knyvcim_id IS NOT NULL;
