-- The configurable import and export formats, by code and live version; the suppliers'
-- electronic documents start from these.
CREATE TABLE file_format_head (
    format_head_id      VARCHAR2(40) PRIMARY KEY,
    file_format_version INTEGER NOT NULL,
    description         VARCHAR2(200),
    deleted             VARCHAR2(1)
);
INSERT INTO file_format_head VALUES ('UNIX_BILLINGDATA', 3, 'Unixauto elektronikus számla', NULL);
INSERT INTO file_format_head VALUES ('KIA1', 1, 'KIA elektronikus szállítólevél', NULL);
