-- The demo numbers its workshop invoices and seven of its repair orders under one prefix,
-- MSZ, and a prefix has one layout: its invoices print the invoice layout's sections
-- ("Számla A4") and its repair orders the repair order's ("Munkalap A4"). MSZ takes a
-- layout of its own that holds both sets; the names of the two never meet, so each print
-- finds its own rows. It is made from the two layouts as they stand once every file
-- before it has shaped them.
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type)
VALUES (14203, 3, 'Munkalap számla A4', NULL, NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (14213, 14203, 1);
INSERT INTO biz_szekcio_copy (from_forms_id, forms_id, form_id, sorsz)
SELECT forms_id, forms_id + 600000000, 14213, sorsz + CASE form_id WHEN 14211 THEN 1000 ELSE 0 END
  FROM biz_szekcio WHERE form_id IN (6301, 14211);
INSERT INTO biz_mezo_copy (from_formm_id, formm_id, forms_id)
SELECT m.formm_id, m.formm_id + 600000000, m.forms_id + 600000000
  FROM biz_mezo m JOIN biz_szekcio s ON s.forms_id = m.forms_id WHERE s.form_id IN (6301, 14211);
INSERT INTO biz_files (form_id, brand_id, site_id, code, type, name)
SELECT 14203, brand_id, site_id, code, type, name FROM biz_files WHERE form_id IN (6301, 14201);
UPDATE prefix SET default_format_id = 14203 WHERE prefix_value = 'MSZ' AND default_format_id = 6301;
