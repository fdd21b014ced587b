-- The cash kind's dimensions in the query window show their values in the other ways a
-- descriptor allows: the in/out kinds by their own texts, the cost centres by their names
-- in the user's language (PARAMS_NAME), the company group's partners by name (CUS_GUID),
-- and the currencies each once however many items carry them (GROUP BY ON1).
ALTER TABLE dimenzio_leiro ADD COLUMN oszlop_nev5 VARCHAR2(60);
INSERT INTO dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_nev2,
                            oszlop_tip1, oszlop_tip2, separator_no1, oszlop_nev5, where_table, where_oszlop, sorrend,
                            forgalom_oszlop) VALUES
    (34737, '5', 'Tartozik/Követel', 'K_BEKI_TIPUS', 'C', 'ID', 'F_ROV', 'F_NEV', 'C', 'C', 0, NULL, 'FKV_FORGALOM',
     'kont_t_k', 1, 'kont_t_k'),
    (34738, '5', 'Költséghely', 'COSTCOVER', 'N', 'COSTCOVER_ID', 'COSTCOVER_CODE', 'PARAMS_NAME', 'C', 'C', 0, NULL,
     'FKV_FORGALOM', 'dim3_k_ktg_id', 2, 'dim3_k_ktg_id'),
    (34739, '5', 'Cégcsoport', 'KONYVELESI_CIMEK', 'N', 'KNYVCIM_ID', 'CUS_GUID', 'KNYVCIM_VAROS', 'C', 'C', 0, NULL,
     'FKV_FORGALOM', 'dim9_knyvcim_id', 3, 'dim9_knyvcim_id'),
    (34740, '5', 'Pénznem', 'FKV_FORGALOM', 'C', 'KONT_VALUTA1', 'KONT_VALUTA1', NULL, 'C', NULL, 0, 'GROUP BY ON1',
     'FKV_FORGALOM', 'kont_valuta1', 4, 'kont_valuta1');

-- Two partners of the books belong to the company group.
UPDATE konyvelesi_cimek SET cus_guid = '{3C0E5A61-0000-4000-8000-000000000001}' WHERE knyvcim_id = 1 AND cus_guid IS NULL;
UPDATE konyvelesi_cimek SET cus_guid = '{3C0E5A61-0000-4000-8000-000000000002}' WHERE knyvcim_id = 2 AND cus_guid IS NULL;
INSERT OR IGNORE INTO company_group (cus_guid) VALUES
    ('{3C0E5A61-0000-4000-8000-000000000001}'), ('{3C0E5A61-0000-4000-8000-000000000002}');

-- The posted cash items are in forints; two of them name their cost centre.
UPDATE fkv_forgalom SET kont_valuta1 = 'HUF' WHERE bizonylattipus = 'P' AND kont_status = 'K' AND kont_valuta1 IS NULL;
UPDATE fkv_forgalom SET dim3_k_ktg_id = '2' WHERE kont_id = 31005 AND dim3_k_ktg_id IS NULL;
UPDATE fkv_forgalom SET dim3_k_ktg_id = '3' WHERE kont_id = 37506 AND dim3_k_ktg_id IS NULL;
