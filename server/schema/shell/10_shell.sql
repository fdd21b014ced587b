-- Start-up data, rights, record locks, system parameters and profile entries of the
-- shell (the global data modules), with a demo installation: two sites, three brands,
-- three users, one terminal.

-- Sites and brands.
CREATE TABLE site (
    site_id          INTEGER PRIMARY KEY,
    code             VARCHAR2(10) NOT NULL,
    name             VARCHAR2(100) NOT NULL,
    site_name        VARCHAR2(100),
    short_name       VARCHAR2(20),
    postcode         VARCHAR2(10),
    city             VARCHAR2(50),
    address          VARCHAR2(100),
    phone            VARCHAR2(30),
    fax              VARCHAR2(30),
    email            VARCHAR2(100),
    tax_number       VARCHAR2(20),
    eu_tax_number    VARCHAR2(20),
    prefix_code      VARCHAR2(10),
    smtp_server      VARCHAR2(100),
    smtp_port        INTEGER,
    default_bank_id  INTEGER,
    default_bank_name VARCHAR2(100),
    brand_id         INTEGER,
    deleted          VARCHAR2(1)
);
INSERT INTO site (site_id, code, name, site_name, short_name, postcode, city, address, phone, email, tax_number,
                  eu_tax_number, prefix_code, smtp_server, smtp_port, default_bank_id, default_bank_name, brand_id)
VALUES (1, '001', 'Demo Autóház Kft.', 'Budapest', 'BP', '1111', 'Budapest', 'Fő utca 1.', '+36 1 555 0100',
        'info@demo.example', '12345678-2-41', 'HU12345678', 'BP', 'smtp.demo.example', 25, 1, 'Demo Bank', 0);
INSERT INTO site (site_id, code, name, site_name, short_name, postcode, city, address, phone, email, tax_number,
                  eu_tax_number, prefix_code, smtp_server, smtp_port, default_bank_id, default_bank_name, brand_id)
VALUES (2, '002', 'Demo Autóház Kft.', 'Győr', 'GY', '9021', 'Győr', 'Baross út 2.', '+36 96 555 0200',
        'gyor@demo.example', '12345678-2-41', 'HU12345678', 'GY', 'smtp.demo.example', 25, 0, NULL, 0);

CREATE TABLE ncar_brand (
    brand_id INTEGER PRIMARY KEY,
    brand    VARCHAR2(50) NOT NULL
);
INSERT INTO ncar_brand VALUES (1, 'FORD');
INSERT INTO ncar_brand VALUES (2, 'KIA');
INSERT INTO ncar_brand VALUES (3, 'MAZDA');

CREATE TABLE site_brand (
    site_id  INTEGER NOT NULL REFERENCES site (site_id),
    brand_id INTEGER NOT NULL REFERENCES ncar_brand (brand_id),
    PRIMARY KEY (site_id, brand_id)
);
INSERT INTO site_brand VALUES (1, 1);
INSERT INTO site_brand VALUES (1, 2);
INSERT INTO site_brand VALUES (2, 2);

-- Program users beyond admin (passwords: kissa/secret, nagyb/secret2).
INSERT INTO users (user_id, username, password_hash, displayname, email) VALUES
    (2, 'kissa', 'pbkdf2-sha256$10000$a1b2c3d4e5f60718293a4b5c6d7e8f90$2b25bacbbbddce899b269819f3b4ee8293d72306966bae9075cf07acc27040e8',
     'Kiss Anna', 'kissa@demo.example');
INSERT INTO users (user_id, username, password_hash, displayname, email) VALUES
    (3, 'nagyb', 'pbkdf2-sha256$10000$0f1e2d3c4b5a69788796a5b4c3d2e1f0$67fff3d7daa16c09149af6e1c650b725a78baf26f44f97e0bea1bfc4ddd19264',
     'Nagy Béla', 'nagyb@demo.example');

-- What the start-up data tells about a user beyond the users table.
CREATE TABLE usr_data (
    user_id                 INTEGER PRIMARY KEY REFERENCES users (user_id),
    guid                    VARCHAR2(40),
    default_site_id         INTEGER REFERENCES site (site_id),
    language_id             INTEGER,
    phone                   VARCHAR2(30),
    mobile                  VARCHAR2(30),
    positon                 VARCHAR2(50),
    person_number           VARCHAR2(20),
    session_timeout         INTEGER NOT NULL DEFAULT 3600,
    is_user_support_level_1 VARCHAR2(1),
    service_max_discount    NUMBER(6,2) DEFAULT 0,
    service_min_margin      NUMBER(6,2) DEFAULT 0,
    crm_usr_id              INTEGER
);
INSERT INTO usr_data (user_id, guid, default_site_id, language_id, positon, session_timeout, is_user_support_level_1,
                      service_max_discount, service_min_margin)
VALUES (1, '6f1f0c2a-0000-4000-8000-000000000001', 1, 1, 'Rendszergazda', 3600, 'y', 100, 0);
INSERT INTO usr_data (user_id, guid, default_site_id, language_id, positon, session_timeout, service_max_discount,
                      service_min_margin)
VALUES (2, '6f1f0c2a-0000-4000-8000-000000000002', 1, 1, 'Ügyintéző', 1800, 10, 5);
INSERT INTO usr_data (user_id, guid, default_site_id, language_id, positon, session_timeout)
VALUES (3, '6f1f0c2a-0000-4000-8000-000000000003', 2, 1, 'Szervizvezető', 3600);

CREATE TABLE usr_site (
    user_id INTEGER NOT NULL REFERENCES users (user_id),
    site_id INTEGER NOT NULL REFERENCES site (site_id),
    PRIMARY KEY (user_id, site_id)
);
INSERT INTO usr_site VALUES (1, 1);
INSERT INTO usr_site VALUES (1, 2);
INSERT INTO usr_site VALUES (2, 1);
INSERT INTO usr_site VALUES (3, 2);

-- Function rights: the functions with their descriptions and the rights users hold.
CREATE TABLE zsm_function (
    function_code VARCHAR2(100) PRIMARY KEY COLLATE NOCASE,
    description   VARCHAR2(200)
);
INSERT INTO zsm_function VALUES ('part_inf', 'Alkatrész információ');
INSERT INTO zsm_function VALUES ('part_edit', 'Alkatrész törzs szerkesztése');
INSERT INTO zsm_function VALUES ('inv_edit', 'Számla szerkesztése');
INSERT INTO zsm_function VALUES ('customer_view', 'Partnerek megtekintése');
INSERT INTO zsm_function VALUES ('unlock', 'Zárolások feloldása');
INSERT INTO zsm_function VALUES ('system_params', 'Rendszerparaméterek szerkesztése');
INSERT INTO zsm_function VALUES ('rights', 'Jogosultságok szerkesztése');
INSERT INTO zsm_function VALUES ('read_other_advbook', NULL);

CREATE TABLE zsm_user_right (
    user_id       INTEGER NOT NULL REFERENCES users (user_id),
    function_code VARCHAR2(100) NOT NULL COLLATE NOCASE,
    PRIMARY KEY (user_id, function_code)
);
INSERT INTO zsm_user_right VALUES (1, 'part_inf');
INSERT INTO zsm_user_right VALUES (1, 'part_edit');
INSERT INTO zsm_user_right VALUES (1, 'inv_edit');
INSERT INTO zsm_user_right VALUES (1, 'customer_view');
INSERT INTO zsm_user_right VALUES (1, 'unlock');
INSERT INTO zsm_user_right VALUES (1, 'system_params');
INSERT INTO zsm_user_right VALUES (1, 'rights');
INSERT INTO zsm_user_right VALUES (2, 'part_inf');
INSERT INTO zsm_user_right VALUES (2, 'inv_edit');
INSERT INTO zsm_user_right VALUES (3, 'part_inf');
INSERT INTO zsm_user_right VALUES (3, 'customer_view');

-- Rights on single records (table name, record id); write_right 'y' also allows writing.
CREATE TABLE zsm_record_right (
    user_id     INTEGER NOT NULL REFERENCES users (user_id),
    table_id    VARCHAR2(60) NOT NULL COLLATE NOCASE,
    record_id   INTEGER NOT NULL,
    write_right VARCHAR2(1),
    PRIMARY KEY (user_id, table_id, record_id)
);
INSERT INTO zsm_record_right VALUES (2, 'STOCK', 10, NULL);
INSERT INTO zsm_record_right VALUES (2, 'STOCK', 11, 'y');

-- Workstations.
CREATE TABLE terminal (
    terminal_id             INTEGER PRIMARY KEY,
    computer_name           VARCHAR2(16) NOT NULL COLLATE NOCASE,
    user_name               VARCHAR2(64),
    terminal_memo           VARCHAR2(200),
    ip_address              VARCHAR2(40),
    bank_terminal_installed VARCHAR2(1),
    rfid_pcomm_port         VARCHAR2(20),
    rfid_baud_rate          INTEGER,
    calendar_weekends       VARCHAR2(7),
    calendar_time_scale     INTEGER,
    deleted                 VARCHAR2(1)
);
INSERT INTO terminal (terminal_id, computer_name, user_name, terminal_memo, ip_address, calendar_weekends,
                      calendar_time_scale)
VALUES (7, 'DEMO-PC', 'demo', 'Recepció', '10.0.0.7', 'YYYYYYN', 30);

-- System parameters: one general row per code (brand 0, site 0), and rows specialised
-- per brand and/or site.
CREATE TABLE system_params (
    param_id    INTEGER PRIMARY KEY,
    ref_id      INTEGER,
    code        VARCHAR2(60) NOT NULL UNIQUE,
    params_type VARCHAR2(1),
    flag        VARCHAR2(1),
    num_value   NUMBER,
    str_value   VARCHAR2(4000),
    description VARCHAR2(200)
);
CREATE TABLE system_params_brand (
    param_id  INTEGER NOT NULL REFERENCES system_params (param_id),
    brand_id  INTEGER NOT NULL DEFAULT 0,
    site_id   INTEGER NOT NULL DEFAULT 0,
    flag      VARCHAR2(1),
    num_value NUMBER,
    str_value VARCHAR2(4000),
    PRIMARY KEY (param_id, brand_id, site_id)
);
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (1, 100, 'use_security', 'F', 'y', NULL, NULL, 'Jogosultságkezelés'),
    (2, 100, 'istestsys', 'F', NULL, NULL, NULL, 'Tesztrendszer'),
    (3, 100, 'locality_version', 'S', NULL, NULL, 'HU', 'Ország'),
    (4, 100, 'auto_changepart', 'F', 'y', NULL, NULL, 'Automatikus cserecikk'),
    (5, 100, 'alert_timer_interval', 'N', NULL, 60, NULL, 'Figyelmeztetések időköze'),
    (6, 100, 'def_lang', 'N', NULL, 1, NULL, 'Alapértelmezett nyomtatási nyelv'),
    (7, 100, 'def_style', 'N', NULL, 1, NULL, 'Stíluskészlet'),
    (8, 100, 'icon_color', 'N', NULL, 16777215, NULL, 'Ikon színe'),
    (9, 100, 'support', 'S', NULL, NULL, 'Támogatás: +36 1 555 0199', 'Támogatás'),
    (10, 100, 'def_phone_id', 'N', NULL, 1, NULL, 'Telefon fajta'),
    (11, 100, 'def_fax_id', 'N', NULL, 2, NULL, 'Fax fajta'),
    (12, 100, 'def_mobil_id', 'N', NULL, 3, NULL, 'Mobil fajta'),
    (13, 100, 'idle_timer', 'N', NULL, 0, NULL, 'Tétlenségi idő'),
    (14, 100, 'voucher_warning_day', 'N', NULL, 10, NULL, 'Felfüggesztett bizonylatok'),
    (15, 200, 'demo_fallback', 'N', NULL, 1, 'general', 'Tartalék példa'),
    (16, 200, 'demo_rate', 'N', NULL, 2.5, NULL, 'Tört szám példa'),
    (17, 200, 'demo_counter', 'N', NULL, 100, NULL, 'Számláló példa');
INSERT INTO system_params_brand (param_id, brand_id, site_id, flag, num_value, str_value) VALUES
    (15, 2, 0, 'y', 20, 'brand 2'),
    (15, 0, 2, 'y', 300, 'site 2'),
    (15, 1, 1, NULL, 4000, 'brand 1 at site 1'),
    (17, 1, 0, NULL, 150, NULL),
    (17, 1, 2, NULL, 170, NULL);

-- Server interfaces installed for this installation, and their methods.
CREATE TABLE installed_interface (
    name   VARCHAR2(100) NOT NULL COLLATE NOCASE,
    method VARCHAR2(100) NOT NULL DEFAULT '' COLLATE NOCASE,
    PRIMARY KEY (name, method)
);
INSERT INTO installed_interface (name, method) VALUES ('stock', ''), ('stock', 'buyer_order_permitted'),
    ('service', ''), ('ClientSupportInterface', ''), ('ClientSupportInterface', 'get_init_data');

-- Grid style sheets by style set.
CREATE TABLE style_sheet (
    style_set_id       INTEGER NOT NULL,
    style_type_id      INTEGER NOT NULL,
    name               VARCHAR2(60),
    color              INTEGER,
    textcolor          INTEGER,
    fontcharset        INTEGER,
    fontcolor          INTEGER,
    fontheight         INTEGER,
    fontname           VARCHAR2(60),
    fontpitch          INTEGER,
    fontsize           INTEGER,
    fontstylebold      VARCHAR2(1),
    fontstyleitalic    VARCHAR2(1),
    fontstyleunderline VARCHAR2(1),
    fontstylestrikeout VARCHAR2(1),
    PRIMARY KEY (style_set_id, style_type_id)
);
INSERT INTO style_sheet VALUES (1, 0, 'Content', 16777215, 0, 1, 0, -11, 'Tahoma', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 1, 'Header', 13160660, 0, 1, 0, -11, 'Tahoma', 0, 8, 'y', NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (1, 2, 'Selection', 6956042, 16777215, 1, 16777215, -11, 'Tahoma', 0, 8, NULL, NULL, NULL, NULL);
INSERT INTO style_sheet VALUES (2, 0, 'Content', 15790320, 0, 1, 0, -13, 'DejaVu Sans', 0, 10, NULL, NULL, NULL, NULL);

-- Record locks: who holds which record since when, by session.
CREATE TABLE lock_table (
    table_name      VARCHAR2(60) NOT NULL COLLATE NOCASE,
    record_id       VARCHAR2(60) NOT NULL,
    backend         VARCHAR2(30) NOT NULL DEFAULT 'default' COLLATE NOCASE,
    info            VARCHAR2(255) NOT NULL,
    user_id         INTEGER NOT NULL,
    username        VARCHAR2(64) NOT NULL,
    session_id      VARCHAR2(64) NOT NULL,
    lock_begin_date DATE NOT NULL,
    PRIMARY KEY (table_name, record_id, backend)
);

-- Profile entries per section and key, for one user (owner) or all (0), on one
-- terminal or all (0).
CREATE TABLE user_profile (
    section     VARCHAR2(60) NOT NULL COLLATE NOCASE,
    profile_key VARCHAR2(100) NOT NULL COLLATE NOCASE,
    owner       INTEGER NOT NULL DEFAULT 0,
    terminal_id INTEGER NOT NULL DEFAULT 0,
    reserved    INTEGER NOT NULL DEFAULT 0,
    value_type  VARCHAR2(1) NOT NULL,
    flag_value  VARCHAR2(1),
    num_value   NUMBER,
    str_value   VARCHAR2(4000),
    PRIMARY KEY (section, profile_key, owner, terminal_id, reserved)
);
