-- A file format's process type: the kind of run that the server's converters are chosen by
-- when no converter takes the format's own code.
ALTER TABLE file_format_head ADD COLUMN process_type VARCHAR2(40);
