-- The titles a staged invoice line takes by its kind where its booking code names none:
-- the parts bought on a supplier invoice go into the goods stock, a rental invoice's line
-- is a service sold, as the workshop's labour is.
INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus,
                        k_jogc_fkvszam, k_jogc_dimenziok, vevo_szall) VALUES
    ('261001', 'Alkatrész beszerzés', 'P', 2, 'K', '26', 'KKNKNNNN', 'S'),
    ('915001', 'Gépjármű bérbeadás', 'S', 1, 'B', '914', 'KKKKKNNN', 'V');
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_JOGCIMEK', 1, CAST(k_jogc_id AS INTEGER), NULL, k_jogc_megnevezes, NULL FROM k_jogcimek
    WHERE k_jogc_id IN ('261001', '915001');
