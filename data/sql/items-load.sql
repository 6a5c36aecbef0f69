-- Spreads the staged items over the program's tables, in key order, options in display order.

INSERT INTO v1questions (key, StemText, CorrectText, AnswerChar, RationalText)
SELECT key, stem, CorrectText, AnswerChar, rationale FROM (
  SELECT key, stem,
         CASE answer WHEN 1 THEN a WHEN 2 THEN b WHEN 3 THEN c ELSE d END AS CorrectText,
         CAST(answer AS TEXT) AS AnswerChar, rationale
    FROM ClassicItem
  UNION ALL
  SELECT key, page, NULL, answerchar, rationale FROM AlternateItem)
ORDER BY key;

INSERT INTO v1answers (key, answertext)
SELECT key, text FROM (
  SELECT key, 1 AS n, 'A.' || a AS text FROM ClassicItem
  UNION ALL SELECT key, 2, 'B.' || b FROM ClassicItem
  UNION ALL SELECT key, 3, 'C.' || c FROM ClassicItem
  UNION ALL SELECT key, 4, 'D.' || d FROM ClassicItem)
ORDER BY key, n;

INSERT INTO v1process (key, process, expr1)
SELECT item.key, ProcessStep.name, ProcessStep.code
  FROM (SELECT key, step FROM ClassicItem UNION ALL SELECT key, step FROM AlternateItem) AS item
  JOIN ProcessStep ON ProcessStep.code = item.step
 ORDER BY item.key;

INSERT INTO v1needs (key, needs, expr1)
SELECT item.key, NeedName.name, NeedName.code
  FROM (SELECT key, need FROM ClassicItem UNION ALL SELECT key, need FROM AlternateItem) AS item
  JOIN NeedName ON NeedName.code = item.need
 ORDER BY item.key;

INSERT INTO v1ecg (key, ECG)
SELECT EcgStrip.key, EcgStrip.picture
  FROM EcgStrip JOIN ClassicItem ON ClassicItem.key = EcgStrip.key
 ORDER BY EcgStrip.key;

DROP TABLE EcgStrip;
DROP TABLE AlternateItem;
DROP TABLE ClassicItem;
DROP TABLE NeedName;
DROP TABLE ProcessStep;
