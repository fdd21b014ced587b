-- The bank's own titles, each naming its account: a customer's transfer goes to the
-- customers' account, a payment to a supplier to the suppliers', the bank's charge to other
-- services. The demo's statements carry them on every item, so each item pre-posts; the
-- statement waiting on the staging tray has its items as the bank sent them.
INSERT INTO k_jogcimek (k_jogc_id, k_jogc_megnevezes, k_jogc_tipus, booking_category, beki_tipus, k_jogc_fkvszam,
                        k_jogc_fkvszam_k, k_jogc_dimenziok, alternativ_enabled, k_alternativ_enabled, vevo_szall)
VALUES
    ('384101', 'Vevői befizetés', 'B', 4, 'B', '311', NULL, 'KKNKNNNN', 'N', 'N', 'V'),
    ('384102', 'Szállítói kifizetés', 'B', 4, 'K', '454', NULL, 'KKNKNNNN', 'N', 'N', 'S'),
    ('384103', 'Bankköltség', 'B', 4, 'K', '53', NULL, 'KKNKKNNN', 'N', 'N', NULL);
INSERT INTO params_name (table_id, lang_id, record_id, record_guid, description, memo)
    SELECT 'K_JOGCIMEK', 1, k_jogc_id, NULL, k_jogc_megnevezes, NULL FROM k_jogcimek
    WHERE k_jogc_id IN ('384101', '384102', '384103');

UPDATE talca_bank_torzs SET k_jogc_id = CASE beki_tipus WHEN 'B' THEN '384101' ELSE '384102' END
WHERE t_bankfej_id = '001.B0001' AND k_jogc_id IS NULL;

-- The statement OTP-2025/058: the fleet customer's transfer of 215 000 and the account's
-- charges of 38 100, as its head sums them.
INSERT INTO tmp_talca_bank_torzs (t_btorzs_id, t_bankfej_id, t_btorzs_telephely, beki_tipus, knyvcim_id,
                                  t_btorzs_megnevezes, t_btorzs_jogcim_szoveg, t_btorzs_osszeg, k_jogc_id, fkv_osszeg,
                                  iso_code, rate, curr_value, foly_type)
SELECT '001.B33001.1', '001.B33001', '001', 'B', 1, 'Kovács és Társa Bt. átutalás', 'Vevői befizetés', 215000,
       '384101', 215000, 'HUF', 1, 215000, 'VK'
WHERE EXISTS (SELECT 1 FROM tmp_talca_bank_fej WHERE t_bankfej_id = '001.B33001')
UNION ALL
SELECT '001.B33001.2', '001.B33001', '001', 'KI', NULL, 'Számlavezetési és tranzakciós díjak', 'Bankköltség', 38100,
       '384103', 38100, 'HUF', 1, 38100, 'ST'
WHERE EXISTS (SELECT 1 FROM tmp_talca_bank_fej WHERE t_bankfej_id = '001.B33001');
