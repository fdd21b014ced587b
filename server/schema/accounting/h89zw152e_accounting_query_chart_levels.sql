-- The chart of accounts as a dimension of the posted invoices: each level of the query
-- window's tree lists the working year's accounts one digit longer than the opened one.
INSERT INTO dimenzio_leiro (dim_id, fo_tipus, megnevezes, tablanev, id_tipus, id_oszlop, oszlop_nev1, oszlop_nev2,
                            oszlop_tip1, oszlop_tip2, separator_no1, where_table, where_oszlop, sorrend,
                            forgalom_oszlop) VALUES
    (34727, '4', 'Számlatükör', 'FOKONYVI_KARTON', 'C', 'FKV_SZAMLASZAM', 'FKV_SZAMLASZAM', 'FKV_MEGNEVEZES', 'C', 'C', 1,
     'FKV_FORGALOM', 'dim1_kont_fkv_szam', 7, 'dim1_kont_fkv_szam');
