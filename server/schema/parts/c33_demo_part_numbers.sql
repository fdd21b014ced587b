-- A part number stands once among the live parts: the demo's second oil filter, which
-- came with the part search under the number of the shared demo's filter, takes the
-- number of its own type.
UPDATE article SET art_number = '03C115561H'
 WHERE art_id = 10003 AND art_number = '04E115561H'
   AND EXISTS (SELECT 1 FROM article o WHERE o.art_id <> 10003 AND o.art_number = '04E115561H' AND o.deleted IS NULL);
