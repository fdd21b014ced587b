-- The dealer-data export: the organisations that receive it, each with one switch per
-- kind of record (on when not null; most values are also the table id under which the
-- kind's records are registered as sent), the register of the records sent to each
-- organisation, and the deleted vouchers still to be reported.

CREATE TABLE organization (
    org_id                INTEGER PRIMARY KEY,
    org_name              VARCHAR2(100) NOT NULL,
    export_logtype        INTEGER,
    need_invoice          VARCHAR2(60),
    nedd_internal_voucher VARCHAR2(60),
    nedd_voucher          VARCHAR2(60),
    need_voucher          VARCHAR2(60),
    need_stock_change     VARCHAR2(60),
    need_bank             VARCHAR2(60),
    need_penztar          VARCHAR2(60),
    need_gkelabe          VARCHAR2(60),
    need_kapcsolo         VARCHAR2(60),
    need_kapcsolo_torolt  VARCHAR2(60),
    need_kompenzal        VARCHAR2(60),
    need_bm90             VARCHAR2(60),
    need_nyinvoice        VARCHAR2(60),
    need_nyfolyoszla      VARCHAR2(60),
    need_nykomp           VARCHAR2(60),
    need_cus              VARCHAR2(60),
    del_biz               VARCHAR2(60),
    need_customer         VARCHAR2(60),
    need_worker           VARCHAR2(60),
    need_tipusvalasztek   VARCHAR2(60),
    need_supplier_order   VARCHAR2(60),
    need_site_order       VARCHAR2(60),
    need_site_shipment    VARCHAR2(60)
);
INSERT INTO qiro_sequences (name, value) VALUES ('ORGANIZATION_SEQ', 100000);

-- A record counts as sent to an organisation under a table id once it has a row here.
CREATE TABLE items_sent (
    org_id     INTEGER NOT NULL REFERENCES organization (org_id),
    table_id   VARCHAR2(60) NOT NULL,
    identifier VARCHAR2(100) NOT NULL,
    sent_date  DATE,
    UNIQUE (org_id, table_id, identifier)
);
CREATE INDEX items_sent_record ON items_sent (table_id, identifier);

-- A deleted record to be reported; sent_date stays empty until it is.
CREATE TABLE items_sent_del (
    items_sent_del_id INTEGER PRIMARY KEY,
    table_id          VARCHAR2(60) NOT NULL,
    identifier        VARCHAR2(100) NOT NULL,
    sent_date         DATE
);
INSERT INTO qiro_sequences (name, value) VALUES ('ITEMS_SENT_DEL_SEQ', 100000);
