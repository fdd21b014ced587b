-- The kinds of the file formats: a list asked for one kind (the shipment notes the
-- card writes, the invoices it sends by e-mail) offers only the formats of that kind.
CREATE TABLE file_format_kind (
    code VARCHAR2(20) NOT NULL,
    kind VARCHAR2(30) NOT NULL,
    PRIMARY KEY (code, kind)
);
INSERT INTO code_list VALUES ('file_format', 21, 'INVOICE_PDF_EXPORT', 'Számla PDF', NULL);
INSERT INTO code_list VALUES ('file_format', 22, 'invoice_isdoc', 'ISDOC számla', NULL);
INSERT INTO file_format_kind VALUES ('SZL_XML', 'shipment_write');
INSERT INTO file_format_kind VALUES ('SZL_CSV', 'shipment_write');
INSERT INTO file_format_kind VALUES ('INVOICE_PDF_EXPORT', 'invoice_out');
INSERT INTO file_format_kind VALUES ('invoice_isdoc', 'invoice_out');
-- Their names in the partner lists (looked up by code).
INSERT INTO params_name VALUES ('FILE_FORMAT_HEAD', 1, NULL, 'INVOICE_PDF_EXPORT', 'Számla PDF', NULL);
INSERT INTO params_name VALUES ('FILE_FORMAT_HEAD', 1, NULL, 'invoice_isdoc', 'ISDOC számla', NULL);

-- Text values other systems keep for a record (a maker's customer number of a
-- partner), by table, value name and the record's id or global id.
CREATE TABLE table_str_value (
    table_name  VARCHAR2(30) NOT NULL,
    data_name   VARCHAR2(60) NOT NULL,
    record_id   INTEGER,
    record_guid VARCHAR2(40),
    str_value   VARCHAR2(400)
);
-- Autóház Kelet Kft. (its global id) is known to both makers.
INSERT INTO table_str_value (table_name, data_name, record_id, record_guid, str_value) VALUES
    ('CUSTOMER', 'xfi_customer_id', NULL, 'B1A0C0DE-0104-4000-8000-000000000104', 'XFI-HU-004711'),
    ('CUSTOMER', 'mercedes_cus_id', NULL, 'B1A0C0DE-0104-4000-8000-000000000104', 'MB-0012345');
INSERT INTO system_params (param_id, ref_id, code, params_type, flag, num_value, str_value, description) VALUES
    (930901, 100, 'mercedes_loc_enabled', 'F', NULL, NULL, NULL, 'Mercedes-Benz ügyfél azonosító lekérdezése');
