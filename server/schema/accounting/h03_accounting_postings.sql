-- The accounting tray and the general-ledger postings. The operational modules hand their
-- documents over as tray documents of five kinds: S invoice, P cash document, B bank
-- statement, L internal voucher, E received miscellaneous document, each a head with its
-- items. A tray key is a text: the sending site's code, '.', and the document's own number
-- there. A document received but not yet taken over waits in the tmp_ twin of each table.
-- t_biz_all_azonosito is the document's state: 'N' new, 'T' taken over again, 'H'
-- incomplete, 'K' booked.

CREATE TABLE talca_szamla_fej (
    t_szlafej_id VARCHAR2(30) PRIMARY KEY,
    t_szlafej_telephely VARCHAR2(10),
    t_szlafej_kulsoid VARCHAR2(30),
    beki_tipus VARCHAR2(2),
    t_biz_all_azonosito VARCHAR2(3),
    erk_telj_dat DATE,
    foly_type VARCHAR2(2),
    knyvcim_id INTEGER,
    fizmod_id INTEGER,
    t_szlafej_kialldat DATE,
    t_szlafej_teljdat DATE,
    t_szlafej_keltdat DATE,
    t_szlafej_fizhatdat DATE,
    t_szlafej_afadat DATE,
    t_szlafej_bizszama VARCHAR2(30),
    t_szlafej_megjegyzes1 VARCHAR2(200),
    t_szlafej_megjegyzes2 VARCHAR2(200),
    k_ugyi_id INTEGER,
    t_szlafej_iktatdat DATE,
    t_szlafej_iktatszam VARCHAR2(30),
    konyv_iktat_no VARCHAR2(30),
    t_szlafej_beerkdat DATE,
    ordernumber VARCHAR2(30),
    export_type_id INTEGER,
    inv_type_id INTEGER
);

CREATE TABLE tmp_talca_szamla_fej (
    t_szlafej_id VARCHAR2(30) PRIMARY KEY,
    t_szlafej_telephely VARCHAR2(10),
    t_szlafej_kulsoid VARCHAR2(30),
    beki_tipus VARCHAR2(2),
    t_biz_all_azonosito VARCHAR2(3),
    erk_telj_dat DATE,
    foly_type VARCHAR2(2),
    knyvcim_id INTEGER,
    fizmod_id INTEGER,
    t_szlafej_kialldat DATE,
    t_szlafej_teljdat DATE,
    t_szlafej_keltdat DATE,
    t_szlafej_fizhatdat DATE,
    t_szlafej_afadat DATE,
    t_szlafej_bizszama VARCHAR2(30),
    t_szlafej_megjegyzes1 VARCHAR2(200),
    t_szlafej_megjegyzes2 VARCHAR2(200),
    k_ugyi_id INTEGER,
    t_szlafej_iktatdat DATE,
    t_szlafej_iktatszam VARCHAR2(30),
    konyv_iktat_no VARCHAR2(30),
    t_szlafej_beerkdat DATE,
    ordernumber VARCHAR2(30),
    export_type_id INTEGER,
    inv_type_id INTEGER
);

CREATE TABLE talca_szamla_torzs (
    t_sztorzs_id VARCHAR2(30) PRIMARY KEY,
    t_szlafej_id VARCHAR2(30) NOT NULL,
    t_sztorzs_telephely VARCHAR2(10),
    t_sztorzs_megnevezes VARCHAR2(200),
    t_sztorzs_jogcim_szoveg VARCHAR2(100),
    t_sztorzs_netto NUMBER(18,2),
    t_sztorzs_ordernumber VARCHAR2(30),
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2),
    torzs_elabe NUMBER(18,2),
    k_afatip_id INTEGER,
    vat_flag VARCHAR2(1),
    technikai VARCHAR2(1),
    no_konyv VARCHAR2(1)
);

CREATE TABLE tmp_talca_szamla_torzs (
    t_sztorzs_id VARCHAR2(30) PRIMARY KEY,
    t_szlafej_id VARCHAR2(30) NOT NULL,
    t_sztorzs_telephely VARCHAR2(10),
    t_sztorzs_megnevezes VARCHAR2(200),
    t_sztorzs_jogcim_szoveg VARCHAR2(100),
    t_sztorzs_netto NUMBER(18,2),
    t_sztorzs_ordernumber VARCHAR2(30),
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2),
    torzs_elabe NUMBER(18,2),
    k_afatip_id INTEGER,
    vat_flag VARCHAR2(1),
    technikai VARCHAR2(1),
    no_konyv VARCHAR2(1)
);

CREATE TABLE talca_penztar_fej (
    t_ptarfej_id VARCHAR2(30) PRIMARY KEY,
    t_ptarfej_telephely VARCHAR2(10),
    t_ptarfej_kulsoid VARCHAR2(30),
    kezi_bizonylat VARCHAR2(1),
    t_ptarfej_ptarszam INTEGER,
    beki_tipus VARCHAR2(2),
    t_ptarfej_bizszama VARCHAR2(30),
    t_ptarfej_datum DATE,
    t_ptarfej_megjegyzes VARCHAR2(200),
    knyvcim_id INTEGER,
    t_ptarfej_osszeg NUMBER(18,2),
    t_ptarfej_beerkdat DATE,
    k_ugyi_id INTEGER,
    t_biz_all_azonosito VARCHAR2(3),
    t_kialldat DATE
);

CREATE TABLE tmp_talca_penztar_fej (
    t_ptarfej_id VARCHAR2(30) PRIMARY KEY,
    t_ptarfej_telephely VARCHAR2(10),
    t_ptarfej_kulsoid VARCHAR2(30),
    kezi_bizonylat VARCHAR2(1),
    t_ptarfej_ptarszam INTEGER,
    beki_tipus VARCHAR2(2),
    t_ptarfej_bizszama VARCHAR2(30),
    t_ptarfej_datum DATE,
    t_ptarfej_megjegyzes VARCHAR2(200),
    knyvcim_id INTEGER,
    t_ptarfej_osszeg NUMBER(18,2),
    t_ptarfej_beerkdat DATE,
    k_ugyi_id INTEGER,
    t_biz_all_azonosito VARCHAR2(3),
    t_kialldat DATE
);

CREATE TABLE talca_penztar_torzs (
    t_ptorzs_id VARCHAR2(30) PRIMARY KEY,
    t_ptarfej_id VARCHAR2(30) NOT NULL,
    t_ptorzs_telephely VARCHAR2(10),
    t_ptorzs_megnevezes VARCHAR2(200),
    t_ptorzs_jogcim_szoveg VARCHAR2(100),
    t_ptorzs_osszeg NUMBER(18,2),
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2)
);

CREATE TABLE tmp_talca_penztar_torzs (
    t_ptorzs_id VARCHAR2(30) PRIMARY KEY,
    t_ptarfej_id VARCHAR2(30) NOT NULL,
    t_ptorzs_telephely VARCHAR2(10),
    t_ptorzs_megnevezes VARCHAR2(200),
    t_ptorzs_jogcim_szoveg VARCHAR2(100),
    t_ptorzs_osszeg NUMBER(18,2),
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2)
);

CREATE TABLE talca_belsobiz_fej (
    t_befej_id VARCHAR2(30) PRIMARY KEY,
    t_befej_telephely VARCHAR2(10),
    t_befej_kulsoid VARCHAR2(30),
    k_ktg_id_kiado VARCHAR2(12),
    k_ktg_id_fogado VARCHAR2(12),
    beki_tipus VARCHAR2(2),
    t_befej_ugylet VARCHAR2(30),
    ktg_telephely VARCHAR2(10),
    t_befej_teljdat DATE,
    t_befej_kialldat DATE,
    t_biz_all_azonosito VARCHAR2(3),
    t_befej_bizszama VARCHAR2(30),
    t_befej_megjegyzes1 VARCHAR2(200),
    t_befej_megjegyzes2 VARCHAR2(200),
    t_befej_beerkdat DATE,
    knyvcim_id INTEGER,
    k_ugyi_id INTEGER,
    k_ugyftip_id INTEGER
);

CREATE TABLE tmp_talca_belsobiz_fej (
    t_befej_id VARCHAR2(30) PRIMARY KEY,
    t_befej_telephely VARCHAR2(10),
    t_befej_kulsoid VARCHAR2(30),
    k_ktg_id_kiado VARCHAR2(12),
    k_ktg_id_fogado VARCHAR2(12),
    beki_tipus VARCHAR2(2),
    t_befej_ugylet VARCHAR2(30),
    ktg_telephely VARCHAR2(10),
    t_befej_teljdat DATE,
    t_befej_kialldat DATE,
    t_biz_all_azonosito VARCHAR2(3),
    t_befej_bizszama VARCHAR2(30),
    t_befej_megjegyzes1 VARCHAR2(200),
    t_befej_megjegyzes2 VARCHAR2(200),
    t_befej_beerkdat DATE,
    knyvcim_id INTEGER,
    k_ugyi_id INTEGER,
    k_ugyftip_id INTEGER
);

CREATE TABLE talca_belsobiz_torzs (
    t_betorz_id VARCHAR2(30) PRIMARY KEY,
    t_befej_id VARCHAR2(30) NOT NULL,
    t_betorzs_telephely VARCHAR2(10),
    t_betorzs_megnevezes VARCHAR2(200),
    t_betorzs_jogcim VARCHAR2(100),
    t_betorzs_ordernumber VARCHAR2(30),
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2),
    torzs_elabe NUMBER(18,2)
);

CREATE TABLE tmp_talca_belsobiz_torzs (
    t_betorz_id VARCHAR2(30) PRIMARY KEY,
    t_befej_id VARCHAR2(30) NOT NULL,
    t_betorzs_telephely VARCHAR2(10),
    t_betorzs_megnevezes VARCHAR2(200),
    t_betorzs_jogcim VARCHAR2(100),
    t_betorzs_ordernumber VARCHAR2(30),
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2),
    torzs_elabe NUMBER(18,2)
);

CREATE TABLE talca_bank_fej (
    t_bankfej_id VARCHAR2(30) PRIMARY KEY,
    t_bankfej_telephely VARCHAR2(10),
    t_bankfej_kulsoid VARCHAR2(30),
    t_biz_all_azonosito VARCHAR2(3),
    t_kialldat DATE,
    k_bank_id INTEGER,
    t_bankfej_bszamlaszam VARCHAR2(40),
    t_bankfej_bizszama VARCHAR2(30),
    t_bankfej_datum DATE,
    t_bankfej_nyitoegyenleg NUMBER(18,2) DEFAULT 0,
    t_bankfej_terheles NUMBER(18,2) DEFAULT 0,
    t_bankfej_jovairas NUMBER(18,2) DEFAULT 0,
    t_bankfej_beerkdat DATE,
    k_ugyi_id INTEGER,
    zaroegyenleg NUMBER(18,2) GENERATED ALWAYS AS (coalesce(t_bankfej_nyitoegyenleg, 0) - coalesce(t_bankfej_terheles, 0) + coalesce(t_bankfej_jovairas, 0)) VIRTUAL
);

CREATE TABLE tmp_talca_bank_fej (
    t_bankfej_id VARCHAR2(30) PRIMARY KEY,
    t_bankfej_telephely VARCHAR2(10),
    t_bankfej_kulsoid VARCHAR2(30),
    t_biz_all_azonosito VARCHAR2(3),
    t_kialldat DATE,
    k_bank_id INTEGER,
    t_bankfej_bszamlaszam VARCHAR2(40),
    t_bankfej_bizszama VARCHAR2(30),
    t_bankfej_datum DATE,
    t_bankfej_nyitoegyenleg NUMBER(18,2) DEFAULT 0,
    t_bankfej_terheles NUMBER(18,2) DEFAULT 0,
    t_bankfej_jovairas NUMBER(18,2) DEFAULT 0,
    t_bankfej_beerkdat DATE,
    k_ugyi_id INTEGER,
    zaroegyenleg NUMBER(18,2) GENERATED ALWAYS AS (coalesce(t_bankfej_nyitoegyenleg, 0) - coalesce(t_bankfej_terheles, 0) + coalesce(t_bankfej_jovairas, 0)) VIRTUAL
);

CREATE TABLE talca_bank_torzs (
    t_btorzs_id VARCHAR2(30) PRIMARY KEY,
    t_bankfej_id VARCHAR2(30) NOT NULL,
    t_btorzs_telephely VARCHAR2(10),
    beki_tipus VARCHAR2(2),
    knyvcim_id INTEGER,
    t_btorzs_megnevezes VARCHAR2(200),
    t_btorzs_jogcim_szoveg VARCHAR2(100),
    t_btorzs_osszeg NUMBER(18,2),
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2)
);

CREATE TABLE tmp_talca_bank_torzs (
    t_btorzs_id VARCHAR2(30) PRIMARY KEY,
    t_bankfej_id VARCHAR2(30) NOT NULL,
    t_btorzs_telephely VARCHAR2(10),
    beki_tipus VARCHAR2(2),
    knyvcim_id INTEGER,
    t_btorzs_megnevezes VARCHAR2(200),
    t_btorzs_jogcim_szoveg VARCHAR2(100),
    t_btorzs_osszeg NUMBER(18,2),
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2)
);

CREATE TABLE talca_egyeb_fej (
    t_egyebfej_id VARCHAR2(30) PRIMARY KEY,
    t_egyebfej_telephely VARCHAR2(10),
    t_egyebfej_kulsoid VARCHAR2(30),
    t_egyebfej_bizszama VARCHAR2(30),
    t_egyebfej_datum DATE,
    t_egyebfej_megjegyzes1 VARCHAR2(200),
    t_egyebfej_megjegyzes2 VARCHAR2(200),
    t_biz_all_azonosito VARCHAR2(3),
    t_egyebfej_beerkdat DATE,
    k_ugyi_id INTEGER,
    type VARCHAR2(1)
);

CREATE TABLE tmp_talca_egyeb_fej (
    t_egyebfej_id VARCHAR2(30) PRIMARY KEY,
    t_egyebfej_telephely VARCHAR2(10),
    t_egyebfej_kulsoid VARCHAR2(30),
    t_egyebfej_bizszama VARCHAR2(30),
    t_egyebfej_datum DATE,
    t_egyebfej_megjegyzes1 VARCHAR2(200),
    t_egyebfej_megjegyzes2 VARCHAR2(200),
    t_biz_all_azonosito VARCHAR2(3),
    t_egyebfej_beerkdat DATE,
    k_ugyi_id INTEGER,
    type VARCHAR2(1)
);

CREATE TABLE talca_egyeb_torzs (
    t_etorzs_id VARCHAR2(30) PRIMARY KEY,
    t_egyebfej_id VARCHAR2(30) NOT NULL,
    t_etorzs_telephely VARCHAR2(10),
    t_etorzs_kulsoid VARCHAR2(30),
    beki_tipus VARCHAR2(2),
    knyvcim_id INTEGER,
    t_etorzs_megnevezes VARCHAR2(200),
    t_etorzs_jogcim VARCHAR2(100),
    t_etorzs_osszeg NUMBER(18,2),
    t_etorzs_afaalap NUMBER(18,2),
    knyv_datum DATE,
    t_kialldat DATE,
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2)
);

CREATE TABLE tmp_talca_egyeb_torzs (
    t_etorzs_id VARCHAR2(30) PRIMARY KEY,
    t_egyebfej_id VARCHAR2(30) NOT NULL,
    t_etorzs_telephely VARCHAR2(10),
    t_etorzs_kulsoid VARCHAR2(30),
    beki_tipus VARCHAR2(2),
    knyvcim_id INTEGER,
    t_etorzs_megnevezes VARCHAR2(200),
    t_etorzs_jogcim VARCHAR2(100),
    t_etorzs_osszeg NUMBER(18,2),
    t_etorzs_afaalap NUMBER(18,2),
    knyv_datum DATE,
    t_kialldat DATE,
    k_jogc_id VARCHAR2(20),
    fkv_osszeg NUMBER(18,2),
    netto NUMBER(18,2),
    k_afakod_id INTEGER,
    k_ktg_id VARCHAR2(12),
    projectguid VARCHAR2(40),
    t_gk_alvazszam VARCHAR2(30),
    variable_symbol VARCHAR2(30),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    curr_value NUMBER(18,2)
);

-- The settlement links the sending modules recorded (which payment settles which
-- document), until accounting turns them into ledger settlements (kapcsolo_id).
CREATE TABLE talca_kapcsolo (
    t_kapcs_id           INTEGER PRIMARY KEY,
    t_kapcs_telephely    VARCHAR2(10),
    t_kapcs_kulsoid      VARCHAR2(30),
    t_kapcs_biz1_type    VARCHAR2(1),
    t_kapcs_biz1_kulsoid VARCHAR2(30),
    t_kapcs_biz2_type    VARCHAR2(1),
    t_kapcs_biz2_kulsoid VARCHAR2(30),
    t_kapcs_osszeg       NUMBER(18,2),
    t_kapcs_kiegydat     DATE,
    t_kapcs_ugyi_id      INTEGER,
    t_kapcs_create       DATE,
    t_kapcs_beerkdat     DATE,
    k_ugyi_id            INTEGER,
    kapcsolo_id          INTEGER,
    -- '0'-'6' processing steps, 'Y' done, 'X' failed, 'D' deleted.
    status               VARCHAR2(1) NOT NULL DEFAULT '0',
    error_str            VARCHAR2(400)
);
INSERT INTO qiro_sequences (name, value) VALUES ('TALCA_KAPCSOLO_SEQ', 100000);

-- The posting lines of the general ledger, one per side of an item (kont_t_k 'T' debit,
-- 'K' credit), with the document kind (bizonylattipus: the tray kinds, 'V' the accounting's
-- own miscellaneous documents, 'N' opening items) and the source document's keys. Status
-- 'N' entered, 'K' booked, 'V' virtual opening and closing. A reversal links the reversed
-- line (ki_javit) and the reversing one (kit_javit). Pre-postings of documents still in the
-- temporary tray live in tmp_fkv_forgalom.
CREATE TABLE fkv_forgalom (
    kont_id INTEGER PRIMARY KEY,
    kont_t_k VARCHAR2(1) NOT NULL,
    kont_bizszam VARCHAR2(30),
    kont_osszeg NUMBER(18,2) NOT NULL DEFAULT 0,
    kont_status VARCHAR2(1) NOT NULL DEFAULT 'N',
    kont_tipus VARCHAR2(1),
    kont_megjegyzes VARCHAR2(200),
    kont_afaalap NUMBER(18,2),
    kont_valuta1 VARCHAR2(3),
    kont_valuta2 VARCHAR2(3),
    kont_arfolyam1 NUMBER(18,6),
    kont_arfolyam2 NUMBER(18,6),
    kont_teljdat DATE,
    kont_kialldat DATE,
    kont_fizhatdat DATE,
    kont_afadat DATE,
    kont_beerkdat DATE,
    kont_iktatdat DATE,
    kont_kontirdat DATE,
    fkv_id INTEGER,
    dim1_kont_fkv_szam VARCHAR2(12),
    dim2_kont_datum DATE,
    dim3_k_ktg_id VARCHAR2(12),
    dim4_kont_telephely VARCHAR2(10),
    dim5_ktgfunkcio VARCHAR2(30),
    dim6_ugylet VARCHAR2(30),
    dim7_k_ugyi_id INTEGER,
    dim8_ugynok VARCHAR2(30),
    dim9_knyvcim_id INTEGER,
    dim10_k_afakod_id INTEGER,
    dim11_k_ugyftip_id INTEGER,
    dim12_k_jogc_id VARCHAR2(20),
    bizonylattipus VARCHAR2(1),
    dim14_k_gkmarka_id INTEGER,
    dim15_k_dolgtip_id INTEGER,
    dim16_k_cikkcs_id INTEGER,
    dim17_k_keszltip_id INTEGER,
    dim18_xxx VARCHAR2(30),
    k_gkkiv_id INTEGER,
    t_gk_alvazszam VARCHAR2(30),
    k_ugyltip_id INTEGER,
    dim_19 VARCHAR2(60),
    dim_20 VARCHAR2(60),
    dim_21 VARCHAR2(60),
    dim_22 VARCHAR2(60),
    dim23 VARCHAR2(60),
    dim24 VARCHAR2(60),
    dim25 VARCHAR2(60),
    dim26 VARCHAR2(60),
    dim26u VARCHAR2(60),
    t_szlafej_iktatszam VARCHAR2(30),
    ellen_kont_id INTEGER,
    ordernumber VARCHAR2(30),
    opened_kont_id INTEGER,
    t_car_kulsoid VARCHAR2(40),
    dim30_main_gk_marka INTEGER,
    dim31_ktg_telephely VARCHAR2(10),
    dim32_afatip_id INTEGER,
    dim33_inv_type_id INTEGER,
    k_ktg_id_fogado VARCHAR2(12),
    dim34_export_type_id INTEGER,
    beki_tipus VARCHAR2(2),
    t_osszeg NUMBER(18,2) GENERATED ALWAYS AS (CASE WHEN kont_t_k = 'T' THEN kont_osszeg ELSE 0 END) VIRTUAL,
    k_osszeg NUMBER(18,2) GENERATED ALWAYS AS (CASE WHEN kont_t_k = 'K' THEN kont_osszeg ELSE 0 END) VIRTUAL,
    ki_javit INTEGER,
    kit_javit INTEGER,
    variable_symbol VARCHAR2(30),
    vat_list_id INTEGER,
    curr_value NUMBER(18,2),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    k_ugyi_id_kontirozo INTEGER,
    t_szlafej_id VARCHAR2(30),
    t_sztorzs_id VARCHAR2(30),
    t_ptarfej_id VARCHAR2(30),
    t_ptorzs_id VARCHAR2(30),
    t_bankfej_id VARCHAR2(30),
    t_btorzs_id VARCHAR2(30),
    t_befej_id VARCHAR2(30),
    t_betorz_id VARCHAR2(30),
    t_egyebfej_id VARCHAR2(30),
    t_etorzs_id VARCHAR2(30),
    k_vegyes_fejid INTEGER,
    k_vegyes_torzsid INTEGER
);

CREATE TABLE tmp_fkv_forgalom (
    kont_id INTEGER PRIMARY KEY,
    kont_t_k VARCHAR2(1) NOT NULL,
    kont_bizszam VARCHAR2(30),
    kont_osszeg NUMBER(18,2) NOT NULL DEFAULT 0,
    kont_status VARCHAR2(1) NOT NULL DEFAULT 'N',
    kont_tipus VARCHAR2(1),
    kont_megjegyzes VARCHAR2(200),
    kont_afaalap NUMBER(18,2),
    kont_valuta1 VARCHAR2(3),
    kont_valuta2 VARCHAR2(3),
    kont_arfolyam1 NUMBER(18,6),
    kont_arfolyam2 NUMBER(18,6),
    kont_teljdat DATE,
    kont_kialldat DATE,
    kont_fizhatdat DATE,
    kont_afadat DATE,
    kont_beerkdat DATE,
    kont_iktatdat DATE,
    kont_kontirdat DATE,
    fkv_id INTEGER,
    dim1_kont_fkv_szam VARCHAR2(12),
    dim2_kont_datum DATE,
    dim3_k_ktg_id VARCHAR2(12),
    dim4_kont_telephely VARCHAR2(10),
    dim5_ktgfunkcio VARCHAR2(30),
    dim6_ugylet VARCHAR2(30),
    dim7_k_ugyi_id INTEGER,
    dim8_ugynok VARCHAR2(30),
    dim9_knyvcim_id INTEGER,
    dim10_k_afakod_id INTEGER,
    dim11_k_ugyftip_id INTEGER,
    dim12_k_jogc_id VARCHAR2(20),
    bizonylattipus VARCHAR2(1),
    dim14_k_gkmarka_id INTEGER,
    dim15_k_dolgtip_id INTEGER,
    dim16_k_cikkcs_id INTEGER,
    dim17_k_keszltip_id INTEGER,
    dim18_xxx VARCHAR2(30),
    k_gkkiv_id INTEGER,
    t_gk_alvazszam VARCHAR2(30),
    k_ugyltip_id INTEGER,
    dim_19 VARCHAR2(60),
    dim_20 VARCHAR2(60),
    dim_21 VARCHAR2(60),
    dim_22 VARCHAR2(60),
    dim23 VARCHAR2(60),
    dim24 VARCHAR2(60),
    dim25 VARCHAR2(60),
    dim26 VARCHAR2(60),
    dim26u VARCHAR2(60),
    t_szlafej_iktatszam VARCHAR2(30),
    ellen_kont_id INTEGER,
    ordernumber VARCHAR2(30),
    opened_kont_id INTEGER,
    t_car_kulsoid VARCHAR2(40),
    dim30_main_gk_marka INTEGER,
    dim31_ktg_telephely VARCHAR2(10),
    dim32_afatip_id INTEGER,
    dim33_inv_type_id INTEGER,
    k_ktg_id_fogado VARCHAR2(12),
    dim34_export_type_id INTEGER,
    beki_tipus VARCHAR2(2),
    t_osszeg NUMBER(18,2) GENERATED ALWAYS AS (CASE WHEN kont_t_k = 'T' THEN kont_osszeg ELSE 0 END) VIRTUAL,
    k_osszeg NUMBER(18,2) GENERATED ALWAYS AS (CASE WHEN kont_t_k = 'K' THEN kont_osszeg ELSE 0 END) VIRTUAL,
    ki_javit INTEGER,
    kit_javit INTEGER,
    variable_symbol VARCHAR2(30),
    vat_list_id INTEGER,
    curr_value NUMBER(18,2),
    iso_code VARCHAR2(3),
    rate NUMBER(18,6),
    k_ugyi_id_kontirozo INTEGER,
    t_szlafej_id VARCHAR2(30),
    t_sztorzs_id VARCHAR2(30),
    t_ptarfej_id VARCHAR2(30),
    t_ptorzs_id VARCHAR2(30),
    t_bankfej_id VARCHAR2(30),
    t_btorzs_id VARCHAR2(30),
    t_befej_id VARCHAR2(30),
    t_betorz_id VARCHAR2(30),
    t_egyebfej_id VARCHAR2(30),
    t_etorzs_id VARCHAR2(30),
    k_vegyes_fejid INTEGER,
    k_vegyes_torzsid INTEGER
);
CREATE INDEX fkv_forgalom_account ON fkv_forgalom (dim1_kont_fkv_szam, dim2_kont_datum);
CREATE INDEX fkv_forgalom_invoice ON fkv_forgalom (t_szlafej_id);
-- A year's turnover per account and the accounts without items in a period read the
-- items of an account (its chart row of the year) by day, from the index alone (it holds
-- what the ledger extract filters and sums); the VAT lists read the items of a period by
-- day.
CREATE INDEX fkv_forgalom_chart_day ON fkv_forgalom (fkv_id, dim2_kont_datum, kont_status, bizonylattipus,
    ki_javit, kit_javit, kont_tipus, kont_t_k, kont_osszeg);
CREATE INDEX fkv_forgalom_day ON fkv_forgalom (dim2_kont_datum);
-- The trays' bookings find a document's and an item's lines by its tray key: each line
-- carries the keys of one tray kind only.
CREATE INDEX fkv_forgalom_invoice_item ON fkv_forgalom (t_sztorzs_id) WHERE t_sztorzs_id IS NOT NULL;
CREATE INDEX fkv_forgalom_cash ON fkv_forgalom (t_ptarfej_id) WHERE t_ptarfej_id IS NOT NULL;
CREATE INDEX fkv_forgalom_cash_item ON fkv_forgalom (t_ptorzs_id) WHERE t_ptorzs_id IS NOT NULL;
CREATE INDEX fkv_forgalom_bank ON fkv_forgalom (t_bankfej_id) WHERE t_bankfej_id IS NOT NULL;
CREATE INDEX fkv_forgalom_bank_item ON fkv_forgalom (t_btorzs_id) WHERE t_btorzs_id IS NOT NULL;
CREATE INDEX fkv_forgalom_internal ON fkv_forgalom (t_befej_id) WHERE t_befej_id IS NOT NULL;
CREATE INDEX fkv_forgalom_internal_item ON fkv_forgalom (t_betorz_id) WHERE t_betorz_id IS NOT NULL;
CREATE INDEX fkv_forgalom_other ON fkv_forgalom (t_egyebfej_id) WHERE t_egyebfej_id IS NOT NULL;
CREATE INDEX fkv_forgalom_other_item ON fkv_forgalom (t_etorzs_id) WHERE t_etorzs_id IS NOT NULL;
-- A tray document's items are read by their document's key; an invoice's tray document
-- is found by the invoice it comes from and by its number.
CREATE INDEX talca_szamla_torzs_head ON talca_szamla_torzs (t_szlafej_id);
CREATE INDEX talca_penztar_torzs_head ON talca_penztar_torzs (t_ptarfej_id);
CREATE INDEX talca_bank_torzs_head ON talca_bank_torzs (t_bankfej_id);
CREATE INDEX talca_belsobiz_torzs_head ON talca_belsobiz_torzs (t_befej_id);
CREATE INDEX talca_egyeb_torzs_head ON talca_egyeb_torzs (t_egyebfej_id);
CREATE INDEX talca_szamla_fej_origin ON talca_szamla_fej (t_szlafej_kulsoid);
CREATE INDEX talca_szamla_fej_number ON talca_szamla_fej (t_szlafej_bizszama);
INSERT INTO qiro_sequences (name, value) VALUES ('FKV_FORGALOM_SEQ', 100000);
INSERT INTO qiro_sequences (name, value) VALUES ('TMP_FKV_FORGALOM_SEQ', 100000);

-- A settlement of a debit posting line by a credit one; 'E' in force. A link with a VAT
-- date cannot be removed.
CREATE TABLE fkv_kiegyenlites (
    kapcsolo_id       INTEGER PRIMARY KEY,
    kont_id_tartozik  INTEGER NOT NULL REFERENCES fkv_forgalom (kont_id),
    kont_id_kovetel   INTEGER NOT NULL REFERENCES fkv_forgalom (kont_id),
    kapcsolo_osszeg   NUMBER(18,2) NOT NULL,
    kapcsolo_status   VARCHAR2(1) NOT NULL DEFAULT 'E',
    afa_datum         DATE,
    kapcsolo_rogzites DATE,
    k_ugyi_id         INTEGER
);
INSERT INTO qiro_sequences (name, value) VALUES ('FKV_KIEGYENLITES_SEQ', 100000);

-- The accounting's own miscellaneous documents: a head numbered within its prefix, and its
-- items, each posted as one debit and one credit line of fkv_forgalom.
CREATE TABLE k_vegyes_fej (
    k_vegyes_fejid INTEGER PRIMARY KEY,
    sorszam        VARCHAR2(30),
    prefix_value   VARCHAR2(10),
    p_sorszam      INTEGER,
    iktatszam      VARCHAR2(30),
    megjegyzes1    VARCHAR2(200),
    megjegyzes2    VARCHAR2(200),
    konyvdat       DATE,
    k_ugyi_id      INTEGER
);
CREATE TABLE k_vegyes_torzs (
    k_vegyes_torzsid INTEGER PRIMARY KEY,
    k_vegyes_fejid   INTEGER NOT NULL REFERENCES k_vegyes_fej (k_vegyes_fejid),
    telephely        VARCHAR2(10),
    k_ugyi_id        INTEGER,
    osszeg           NUMBER(18,2) NOT NULL DEFAULT 0,
    megjegyzes       VARCHAR2(200),
    variable_symbol  VARCHAR2(30),
    iso_code         VARCHAR2(3),
    rate             NUMBER(18,6),
    curr_value       NUMBER(18,2)
);
INSERT INTO qiro_sequences (name, value) VALUES ('K_VEGYES_FEJ_SEQ', 100000);
INSERT INTO qiro_sequences (name, value) VALUES ('K_VEGYES_TORZS_SEQ', 100000);

-- The items of a posting template row: exactly one debit and one credit, the account by its
-- number, and the dimension values the template proposes.
CREATE TABLE kontir_torzs (
    id INTEGER PRIMARY KEY,
    sor_id INTEGER NOT NULL,
    t_k VARCHAR2(1) NOT NULL CHECK (t_k IN ('T', 'K')),
    szazalek NUMBER(6,2) NOT NULL DEFAULT 100,
    dim1_kont_fkv_szam VARCHAR2(12),
    dim3_k_ktg_id VARCHAR2(12),
    dim4_kont_telephely VARCHAR2(10),
    dim5_ktgfunkcio VARCHAR2(30),
    dim6_ugylet VARCHAR2(30),
    dim7_k_ugyi_id INTEGER,
    dim8_ugynok VARCHAR2(30),
    dim9_knyvcim_id INTEGER,
    dim10_k_afakod_id INTEGER,
    dim11_k_ugyftip_id INTEGER,
    dim12_k_jogc_id VARCHAR2(20),
    dim14_k_gkmarka_id INTEGER,
    dim15_k_dolgtip_id INTEGER,
    dim16_k_cikkcs_id INTEGER,
    dim17_k_keszltip_id INTEGER,
    dim18_xxx VARCHAR2(30),
    dim_19 VARCHAR2(60),
    dim_20 VARCHAR2(60),
    dim_21 VARCHAR2(60),
    dim_22 VARCHAR2(60),
    dim23 VARCHAR2(60),
    dim24 VARCHAR2(60),
    dim25 VARCHAR2(60),
    dim26 VARCHAR2(60),
    dim26u VARCHAR2(60),
    dim30_main_gk_marka INTEGER,
    dim31_ktg_telephely VARCHAR2(10),
    dim32_afatip_id INTEGER,
    dim33_inv_type_id INTEGER,
    dim34_export_type_id INTEGER,
    k_gkkiv_id INTEGER,
    t_gk_alvazszam VARCHAR2(30),
    k_ugyltip_id INTEGER,
    k_ktg_id_fogado VARCHAR2(12),
    torolt VARCHAR2(1),
    kezelo INTEGER,
    ut_mod_dat DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('KONTIR_TORZS_SEQ', 100000);

-- The demo's tray, accounting user 1 having received it: an outgoing invoice of Budapest
-- (booked), a cash receipt of Győr (booked), an OTP statement, an internal voucher and a
-- received miscellaneous document (to be posted), and a supplier invoice still waiting in
-- the temporary tray.
INSERT INTO talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus, t_biz_all_azonosito,
                              knyvcim_id, fizmod_id, t_szlafej_kialldat, t_szlafej_teljdat, t_szlafej_keltdat,
                              t_szlafej_fizhatdat, t_szlafej_afadat, t_szlafej_bizszama, t_szlafej_megjegyzes1,
                              k_ugyi_id, t_szlafej_iktatdat, t_szlafej_iktatszam, t_szlafej_beerkdat, ordernumber,
                              inv_type_id) VALUES
    ('001.S0001', '001', 'S0001', 'K', 'K', 1, 2, '2025-03-10 00:00:00', '2025-03-10 00:00:00',
     '2025-03-10 00:00:00', '2025-03-18 00:00:00', '2025-03-10 00:00:00', 'SZ-2025/00112', 'Munkalap 2025/0318',
     1, '2025-03-10 00:00:00', 'I-2025/0112', '2025-03-10 18:00:00', 'ML-2025/0318', 1);
INSERT INTO talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, t_sztorzs_megnevezes,
                                t_sztorzs_jogcim_szoveg, t_sztorzs_netto, k_jogc_id, fkv_osszeg, netto, k_afakod_id,
                                k_ktg_id, iso_code, rate, curr_value) VALUES
    ('001.S0001.1', '001.S0001', '001', 'Szerviz munkadíj', 'Szerviz munkadíj', 100000, '914001', 127000, 100000, 1,
     '02', 'HUF', 1, 127000),
    ('001.S0001.2', '001.S0001', '001', 'Fékbetét első', 'Alkatrész eladás', 40000, '913001', 50800, 40000, 1, '02',
     'HUF', 1, 50800);
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, kont_afaalap,
                          kont_teljdat, kont_kialldat, kont_fizhatdat, kont_afadat, kont_kontirdat, fkv_id,
                          dim1_kont_fkv_szam, dim2_kont_datum, dim3_k_ktg_id, dim4_kont_telephely, dim7_k_ugyi_id,
                          dim9_knyvcim_id, dim10_k_afakod_id, dim12_k_jogc_id, bizonylattipus, t_szlafej_iktatszam,
                          dim31_ktg_telephely, beki_tipus, k_ugyi_id_kontirozo, t_szlafej_id, t_sztorzs_id) VALUES
    (1, 'T', 'SZ-2025/00112', 127000, 'K', 'Szerviz munkadíj', NULL, '2025-03-10 00:00:00', '2025-03-10 00:00:00',
     '2025-03-18 00:00:00', '2025-03-10 00:00:00', '2025-03-11 09:00:00', 3, '311', '2025-03-10 00:00:00', '02', '001', 1,
     1, NULL, '914001', 'S', 'I-2025/0112', '001', 'K', 1, '001.S0001', '001.S0001.1'),
    (2, 'K', 'SZ-2025/00112', 100000, 'K', 'Szerviz munkadíj', NULL, '2025-03-10 00:00:00', '2025-03-10 00:00:00',
     '2025-03-18 00:00:00', '2025-03-10 00:00:00', '2025-03-11 09:00:00', 27, '914', '2025-03-10 00:00:00', '02', '001', 1,
     1, 1, '914001', 'S', 'I-2025/0112', '001', 'K', 1, '001.S0001', '001.S0001.1'),
    (3, 'K', 'SZ-2025/00112', 27000, 'K', 'Szerviz munkadíj ÁFA', 100000, '2025-03-10 00:00:00', '2025-03-10 00:00:00',
     '2025-03-18 00:00:00', '2025-03-10 00:00:00', '2025-03-11 09:00:00', 13, '467', '2025-03-10 00:00:00', '02', '001', 1,
     1, 1, '914001', 'S', 'I-2025/0112', '001', 'K', 1, '001.S0001', '001.S0001.1'),
    (4, 'T', 'SZ-2025/00112', 50800, 'K', 'Fékbetét első', NULL, '2025-03-10 00:00:00', '2025-03-10 00:00:00',
     '2025-03-18 00:00:00', '2025-03-10 00:00:00', '2025-03-11 09:00:00', 3, '311', '2025-03-10 00:00:00', '02', '001', 1,
     1, NULL, '913001', 'S', 'I-2025/0112', '001', 'K', 1, '001.S0001', '001.S0001.2'),
    (5, 'K', 'SZ-2025/00112', 40000, 'K', 'Fékbetét első', NULL, '2025-03-10 00:00:00', '2025-03-10 00:00:00',
     '2025-03-18 00:00:00', '2025-03-10 00:00:00', '2025-03-11 09:00:00', 26, '913', '2025-03-10 00:00:00', '02', '001', 1,
     1, 1, '913001', 'S', 'I-2025/0112', '001', 'K', 1, '001.S0001', '001.S0001.2'),
    (6, 'K', 'SZ-2025/00112', 10800, 'K', 'Fékbetét első ÁFA', 40000, '2025-03-10 00:00:00', '2025-03-10 00:00:00',
     '2025-03-18 00:00:00', '2025-03-10 00:00:00', '2025-03-11 09:00:00', 13, '467', '2025-03-10 00:00:00', '02', '001', 1,
     1, 1, '913001', 'S', 'I-2025/0112', '001', 'K', 1, '001.S0001', '001.S0001.2');

INSERT INTO talca_penztar_fej (t_ptarfej_id, t_ptarfej_telephely, t_ptarfej_kulsoid, kezi_bizonylat, t_ptarfej_ptarszam,
                               beki_tipus, t_ptarfej_bizszama, t_ptarfej_datum, t_ptarfej_megjegyzes, knyvcim_id,
                               t_ptarfej_osszeg, t_ptarfej_beerkdat, k_ugyi_id, t_biz_all_azonosito, t_kialldat) VALUES
    ('002.P0001', '002', 'P0001', NULL, 2, 'B', 'PB-2025/00041', '2025-03-12 00:00:00', 'Készpénzes befizetés', 2, 25400,
     '2025-03-12 17:30:00', 1, 'K', '2025-03-12 00:00:00');
INSERT INTO talca_penztar_torzs (t_ptorzs_id, t_ptarfej_id, t_ptorzs_telephely, t_ptorzs_megnevezes,
                                 t_ptorzs_jogcim_szoveg, t_ptorzs_osszeg, fkv_osszeg, netto, k_ktg_id, iso_code, rate,
                                 curr_value) VALUES
    ('002.P0001.1', '002.P0001', '002', 'Befizetés előlegszámlára', 'Vevői befizetés', 25400, 25400, 25400, '02', 'HUF',
     1, 25400);
INSERT INTO fkv_forgalom (kont_id, kont_t_k, kont_bizszam, kont_osszeg, kont_status, kont_megjegyzes, kont_teljdat,
                          kont_kontirdat, fkv_id, dim1_kont_fkv_szam, dim2_kont_datum, dim3_k_ktg_id,
                          dim4_kont_telephely, dim7_k_ugyi_id, dim9_knyvcim_id, bizonylattipus, dim31_ktg_telephely,
                          beki_tipus, k_ugyi_id_kontirozo, t_ptarfej_id, t_ptorzs_id) VALUES
    (7, 'T', 'PB-2025/00041', 25400, 'K', 'Befizetés előlegszámlára', '2025-03-12 00:00:00', '2025-03-13 08:30:00', 6,
     '3811', '2025-03-12 00:00:00', '02', '002', 1, 2, 'P', '002', 'B', 1, '002.P0001', '002.P0001.1'),
    (8, 'K', 'PB-2025/00041', 25400, 'K', 'Befizetés előlegszámlára', '2025-03-12 00:00:00', '2025-03-13 08:30:00', 3,
     '311', '2025-03-12 00:00:00', '02', '002', 1, 2, 'P', '002', 'B', 1, '002.P0001', '002.P0001.1');

INSERT INTO talca_bank_fej (t_bankfej_id, t_bankfej_telephely, t_bankfej_kulsoid, t_biz_all_azonosito, t_kialldat,
                            k_bank_id, t_bankfej_bszamlaszam, t_bankfej_bizszama, t_bankfej_datum,
                            t_bankfej_nyitoegyenleg, t_bankfej_terheles, t_bankfej_jovairas, t_bankfej_beerkdat,
                            k_ugyi_id) VALUES
    ('001.B0001', '001', 'B0001', 'N', '2025-03-14 00:00:00', 1, '11700000-12345678-00000000', '42',
     '2025-03-14 00:00:00', 1250000, 63500, 177800, '2025-03-14 16:00:00', 1);
INSERT INTO talca_bank_torzs (t_btorzs_id, t_bankfej_id, t_btorzs_telephely, beki_tipus, knyvcim_id,
                              t_btorzs_megnevezes, t_btorzs_jogcim_szoveg, t_btorzs_osszeg, fkv_osszeg, variable_symbol,
                              iso_code, rate, curr_value) VALUES
    ('001.B0001.1', '001.B0001', '001', 'B', 1, 'Kovács és Társa Bt. átutalás', 'Vevői befizetés', 177800, 177800,
     'SZ-2025/00112', 'HUF', 1, 177800),
    ('001.B0001.2', '001.B0001', '001', 'KI', 2, 'Rába Logisztika Zrt. szállítási díj', 'Szállítói kifizetés', 63500,
     63500, NULL, 'HUF', 1, 63500);

INSERT INTO talca_belsobiz_fej (t_befej_id, t_befej_telephely, t_befej_kulsoid, k_ktg_id_kiado, k_ktg_id_fogado,
                                beki_tipus, ktg_telephely, t_befej_teljdat, t_befej_kialldat, t_biz_all_azonosito,
                                t_befej_bizszama, t_befej_megjegyzes1, t_befej_beerkdat, k_ugyi_id) VALUES
    ('001.L0001', '001', 'L0001', '02', '0101', 'K', '001', '2025-03-12 00:00:00', '2025-03-12 00:00:00', 'N',
     'BB-2025/00007', 'Új autó átadás előtti szerviz', '2025-03-12 18:00:00', 1);
INSERT INTO talca_belsobiz_torzs (t_betorz_id, t_befej_id, t_betorzs_telephely, t_betorzs_megnevezes, t_betorzs_jogcim,
                                  fkv_osszeg, netto, k_ktg_id, torzs_elabe, iso_code, rate, curr_value) VALUES
    ('001.L0001.1', '001.L0001', '001', 'Motorolaj 5W-30 5 l', 'Kenőanyag felhasználás', 25000, 25000, '0101', 25000,
     'HUF', 1, 25000);

INSERT INTO talca_egyeb_fej (t_egyebfej_id, t_egyebfej_telephely, t_egyebfej_kulsoid, t_egyebfej_bizszama,
                             t_egyebfej_datum, t_egyebfej_megjegyzes1, t_biz_all_azonosito, t_egyebfej_beerkdat,
                             k_ugyi_id, type) VALUES
    ('002.E0001', '002', 'E0001', 'VF-2025/00003', '2025-03-20 00:00:00', 'Márciusi bérleti díj', 'N',
     '2025-03-20 12:00:00', 1, 'N');
INSERT INTO talca_egyeb_torzs (t_etorzs_id, t_egyebfej_id, t_etorzs_telephely, t_etorzs_kulsoid, beki_tipus,
                               knyvcim_id, t_etorzs_megnevezes, t_etorzs_jogcim, t_etorzs_osszeg, t_etorzs_afaalap,
                               knyv_datum, t_kialldat, fkv_osszeg, k_ktg_id, iso_code, rate, curr_value) VALUES
    ('002.E0001.1', '002.E0001', '002', 'E0001.1', 'K', 2, 'Telephely bérleti díj átterhelés', 'Bérleti díj', 12000,
     NULL, '2025-03-20 00:00:00', '2025-03-20 00:00:00', 12000, '02', 'HUF', 1, 12000);

INSERT INTO talca_kapcsolo (t_kapcs_id, t_kapcs_telephely, t_kapcs_kulsoid, t_kapcs_biz1_type, t_kapcs_biz1_kulsoid,
                            t_kapcs_biz2_type, t_kapcs_biz2_kulsoid, t_kapcs_osszeg, t_kapcs_kiegydat, t_kapcs_ugyi_id,
                            t_kapcs_create, t_kapcs_beerkdat, k_ugyi_id, status) VALUES
    (1, '001', 'K0001', 'B', 'B0001.1', 'S', 'S0001', 177800, '2025-03-14 00:00:00', 1, '2025-03-14 15:40:00',
     '2025-03-14 16:00:00', 1, '0');

INSERT INTO tmp_talca_szamla_fej (t_szlafej_id, t_szlafej_telephely, t_szlafej_kulsoid, beki_tipus, t_biz_all_azonosito,
                                  knyvcim_id, fizmod_id, t_szlafej_kialldat, t_szlafej_teljdat, t_szlafej_keltdat,
                                  t_szlafej_fizhatdat, t_szlafej_afadat, t_szlafej_bizszama, k_ugyi_id,
                                  t_szlafej_iktatdat, t_szlafej_iktatszam, t_szlafej_beerkdat, inv_type_id) VALUES
    ('001.S0002', '001', 'S0002', 'B', 'N', 2, 3, '2025-03-21 00:00:00', '2025-03-20 00:00:00', '2025-03-21 00:00:00',
     '2025-04-05 00:00:00', '2025-03-20 00:00:00', 'RL-2025-1187', 1, '2025-03-24 00:00:00', 'B-2025/0058',
     '2025-03-24 10:15:00', 2);
INSERT INTO tmp_talca_szamla_torzs (t_sztorzs_id, t_szlafej_id, t_sztorzs_telephely, t_sztorzs_megnevezes,
                                    t_sztorzs_jogcim_szoveg, t_sztorzs_netto, k_jogc_id, fkv_osszeg, netto,
                                    k_afakod_id, k_ktg_id, iso_code, rate, curr_value) VALUES
    ('001.S0002.1', '001.S0002', '001', 'Járműszállítás Győr-Budapest', 'Igénybe vett szolgáltatás', 50000, '521001',
     63500, 50000, 1, '0101', 'HUF', 1, 63500);
