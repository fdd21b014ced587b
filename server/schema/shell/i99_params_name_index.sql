-- A parameter's name in a language is read for every row of most lists (the VAT list, the
-- stock list, the registers): by its record and language, through an index.
CREATE INDEX params_name_record ON params_name (record_id, lang_id);
