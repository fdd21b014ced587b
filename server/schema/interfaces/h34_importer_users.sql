-- The importer's side of the connection's users: the dealers' sites at the importer and
-- their staff who work in the importer's portal (access flags "y", groups, codes). A
-- password is kept only as a salted hash.

CREATE TABLE yrc_imp_site (
    site_id    INTEGER PRIMARY KEY,
    site_name  VARCHAR2(100) NOT NULL,
    dealercode VARCHAR2(20),
    cus_id     INTEGER
);
CREATE TABLE yrc_imp_user (
    cus_link_id     INTEGER PRIMARY KEY,
    site_id         INTEGER NOT NULL REFERENCES yrc_imp_site (site_id),
    cus_link_name   VARCHAR2(100) NOT NULL,
    login_name      VARCHAR2(40),
    pmobil          VARCHAR2(20),
    e_mail          VARCHAR2(20),
    yrc_ncar        VARCHAR2(1),
    yrc_buyer_order VARCHAR2(1),
    yrc_gwe         VARCHAR2(1),
    yrc_gwe_admin   VARCHAR2(1),
    yrc_news_admin  VARCHAR2(1),
    grp_ncar        VARCHAR2(1),
    grp_advisor     VARCHAR2(1),
    grp_mechanic    VARCHAR2(1),
    advisor_code    VARCHAR2(20),
    worker_code     VARCHAR2(20),
    enabled         VARCHAR2(1),
    deleted         VARCHAR2(1),
    pwd_salt        VARCHAR2(40),
    pwd_hash        VARCHAR2(80)
);
CREATE UNIQUE INDEX yrc_imp_user_login ON yrc_imp_user (login_name);

INSERT INTO yrc_imp_site (site_id, site_name, dealercode, cus_id) VALUES
    (11, 'Demo Autóház Kft. - Budapest', 'DEMO01', 2),
    (41002, 'Rába Autó Kft. - Győr', 'RABA01', NULL);
INSERT INTO yrc_imp_user (cus_link_id, site_id, cus_link_name, login_name, pmobil, e_mail, yrc_ncar, yrc_buyer_order,
                          yrc_gwe, yrc_gwe_admin, yrc_news_admin, grp_ncar, grp_advisor, grp_mechanic, advisor_code,
                          worker_code, enabled, deleted) VALUES
    (41001, 11, 'Kiss Péter', 'kiss.peter', '+36301234567', 'kiss@demoauto.hu', 'y', 'y', NULL, NULL, NULL, 'y',
     NULL, NULL, NULL, NULL, 'y', NULL),
    (41002, 11, 'Tóth Anna', 'toth.anna', '+36209876543', 'toth@demoauto.hu', NULL, 'y', 'y', NULL, 'y', NULL, 'y',
     NULL, 'MF01', NULL, 'y', NULL),
    (41003, 41002, 'Varga László', 'varga.laszlo', NULL, NULL, 'y', NULL, NULL, NULL, NULL, 'y', NULL, NULL, NULL,
     NULL, 'y', NULL);

INSERT INTO zsm_function_functiongroup VALUES ('2b7e1a40-0000-4000-8000-000000011060', 'yrc_user_management');
