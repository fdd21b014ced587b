-- The print formats of payment reminder letters (document kind 10), offered by the
-- question that lets the user pick a letter kind or a format instead.

INSERT INTO biz_tipus (bizt_id, bizt_nev) VALUES (10, 'Fizetési felszólítás');
INSERT INTO biz_formatum (form_id, bizt_id, form_nev, befejez, system_type) VALUES
    (7351, 10, 'Felszólító levél', NULL, NULL),
    (7352, 10, 'Egyenlegközlő levél', NULL, NULL),
    (7353, 10, 'Régi felszólítás', '2021-12-31', NULL);
INSERT INTO biz_formatum_lang (id, biz_form_id, lang_id) VALUES (7351, 7351, 1), (7352, 7352, 1), (7353, 7353, 1),
    (7354, 7351, 2);
