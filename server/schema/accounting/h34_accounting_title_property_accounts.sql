-- Ledger accounts of a title side that depend on properties of the document (its make,
-- site, article group): the chosen dimensions sit on the title (debit side, and credit
-- side for the variant kinds) with the SQL parts yielding a document's values; each
-- combination of values has its own account row in jogcim_fkv.
CREATE TABLE jogcim_fkv (
    id         INTEGER PRIMARY KEY,
    k_jogc_id  VARCHAR2(20) NOT NULL,
    -- 'T' debit, 'K' credit, empty for a title of the title window.
    t_k        VARCHAR2(1),
    fkv_szam   VARCHAR2(12) NOT NULL,
    -- Each chosen dimension's value followed by '#', in order of dimension id.
    dim_values VARCHAR2(400)
);
CREATE INDEX jogcim_fkv_title ON jogcim_fkv (k_jogc_id, t_k);
INSERT INTO qiro_sequences (name, value) VALUES ('JOGCIM_FKV_SEQ', 100000);

ALTER TABLE k_jogcimek ADD COLUMN k_fkv_dimenziok VARCHAR2(40);
ALTER TABLE k_jogcimek ADD COLUMN k_jogc_k_dimenziok VARCHAR2(40);
ALTER TABLE k_jogcimek ADD COLUMN k_dim_colname VARCHAR2(400);
ALTER TABLE k_jogcimek ADD COLUMN k_dim_tablename VARCHAR2(400);

-- The key column of the tray table a dimension's value is read from.
ALTER TABLE dimenzio_leiro ADD COLUMN where_idoszlop VARCHAR2(60);
-- The dimensions an account of a miscellaneous or vehicle title (main type 8) may depend on.
INSERT INTO dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_tip1,
                            oszlop_nev2, where_table, where_oszlop, where_idoszlop, status) VALUES
    (36, '8', 'Telephely', 'K_TELEPHELY', 'C', 'TELEPHELY', 'NEV', 'C', NULL,
     'TALCA_EGYEB_FEJ', 'T_EGYEBFEJ_TELEPHELY', 'T_EGYEBFEJ_ID', 'E'),
    (37, '8', 'Könyvelési partner', 'KONYVELESI_CIMEK', 'N', 'KNYVCIM_ID', 'KNYVCIM_NEV', 'C', NULL,
     'TALCA_EGYEB_TORZS', 'KNYVCIM_ID', 'T_ETORZS_ID', 'E');

-- The VAT transfer's debit side follows the site.
UPDATE k_jogcimek SET k_alternativ_enabled = 'N', alternativ_enabled = 'Y',
    k_fkv_dimenziok = 'NNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNNKNNNN',
    dim_colname = 'rtrim(T_EGYEBFEJ_TELEPHELY)||''#''',
    dim_tablename = ' FROM TALCA_EGYEB_FEJ  WHERE TALCA_EGYEB_FEJ.T_EGYEBFEJ_ID = pfejid '
    WHERE k_jogc_id = '468001';
INSERT INTO jogcim_fkv (id, k_jogc_id, t_k, fkv_szam, dim_values) VALUES
    (32001, '468001', 'T', '466', '002#'),
    (32002, '468001', 'T', '468', '001#');
