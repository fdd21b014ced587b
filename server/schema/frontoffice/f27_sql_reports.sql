-- The report definitions the server runs from an SQL text and mails to chosen users, with
-- their recipients (workers).
CREATE TABLE report (
    report_id       INTEGER PRIMARY KEY,
    report_name     VARCHAR2(60) NOT NULL,
    definition      VARCHAR2(4000),
    html_style      VARCHAR2(4000),
    html_header     VARCHAR2(4000),
    html_footer     VARCHAR2(4000),
    export_body     VARCHAR2(1),
    export_type     INTEGER,
    report_interval INTEGER,
    ziz             VARCHAR2(1),
    deleted         VARCHAR2(1)
);
CREATE TABLE report_users (
    report_id   INTEGER NOT NULL,
    cus_link_id INTEGER NOT NULL,
    PRIMARY KEY (report_id, cus_link_id)
);
INSERT INTO report VALUES (1, 'Napi nyitott munkalapok', 'select wkf_prefix, wkf_year, wkf_serial from workform where close_date is null',
    NULL, '<h3>Nyitott munkalapok</h3>', NULL, 'y', 0, 0, NULL, NULL);
INSERT INTO report_users VALUES (1, 3);
