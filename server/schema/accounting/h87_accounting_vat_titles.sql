-- Invoice titles the VAT formulas choose from: customer titles (debit) and supplier
-- titles (credit), product or service, with formula rows of the demo VAT types on them.
INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, k_jogc_fkvszam,
                        k_jogc_dimenziok, vevo_szall, termek_ert) VALUES
    ('34101', 'Belföldi termékértékesítés', 'S', 1, 'K', '311', 'KKKKKNNN', 'V', 'y'),
    ('34102', 'Belföldi szolgáltatásnyújtás', 'S', 1, 'K', '311', 'KKKKKNNN', 'V', NULL),
    ('34103', 'Termékbeszerzés belföldről', 'S', 2, 'B', '454', 'KKNKKNNN', 'S', 'y'),
    ('34104', 'Igénybe vett szolgáltatás beszerzése', 'S', 2, 'B', '454', 'KKNKKNNN', 'S', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_JOGCIMEK', 1, CAST(k_jogc_id AS INTEGER), NULL, k_jogc_megnevezes, NULL FROM k_jogcimek
    WHERE k_jogc_id IN ('34101', '34102', '34103', '34104');
UPDATE k_tax_type_dimension SET dim12_k_jogc_id = '34101'
    WHERE dim32_afatip_id IN (SELECT tax_type_id FROM k_tax_type WHERE code = 'A01' AND tax_type_id >= 34000);

-- Posted VAT items of the month before the database was made (the month the VAT list
-- proposes), of their partners, that the VAT computation marks with their VAT types.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_afaalap, kont_status, kont_megjegyzes,
                          dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim9_knyvcim_id,
                          dim10_k_afakod_id, dim12_k_jogc_id, dim33_inv_type_id, cus_id)
SELECT i.id, i.tk, i.nr, i.vat, i.net, 'K', i.memo, i.acc,
       strftime('%Y-%m-%d 00:00:00', 'now', 'start of month', '-1 month', i.days), '001', i.cim, i.code, i.title,
       i.inv, i.cus
FROM (SELECT 34901 id, 'K' tk, 'SZ-0412' nr, 27000 vat, 100000 net, 'Alkatrész értékesítés' memo, '467' acc,
             '+7 days' days, 33001 cim, 1 code, '34101' title, 1 inv, 1 cus
      UNION ALL SELECT 34902, 'K', 'SZ-0419', 2500, 50000, 'Könyv értékesítés', '467', '+14 days', 33002, 3, NULL, 1, 3
      UNION ALL SELECT 34903, 'T', 'BE-0077', 13500, 50000, 'Szerszám beszerzés', '466', '+21 days', 33001, 1, NULL, 3,
             1) i;
