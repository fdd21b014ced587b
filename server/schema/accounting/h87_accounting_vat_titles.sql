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

-- Posted VAT items of April 2025 (of their partners) that the VAT computation marks with their VAT
-- types.
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_afaalap, kont_status, kont_megjegyzes,
                          dim1_kont_fkv_szam, dim2_kont_datum, dim4_kont_telephely, dim9_knyvcim_id,
                          dim10_k_afakod_id, dim12_k_jogc_id, dim33_inv_type_id, cus_id) VALUES
    (34901, 'K', 'SZ-2025/0412', 27000, 100000, 'K', 'Alkatrész értékesítés', '467', '2025-04-08 00:00:00', '001',
     33001, 1, '34101', 1, 1),
    (34902, 'K', 'SZ-2025/0419', 2500, 50000, 'K', 'Könyv értékesítés', '467', '2025-04-15 00:00:00', '001', 33002,
     3, NULL, 1, 3),
    (34903, 'T', 'BE-2025/0077', 13500, 50000, 'K', 'Szerszám beszerzés', '466', '2025-04-22 00:00:00', '001', 33001,
     1, NULL, 3, 1);
