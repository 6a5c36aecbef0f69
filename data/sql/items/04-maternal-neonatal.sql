-- Maternal-Neonatal Nursing: chapters 016 to 019.

-- 016 Antepartum Period

INSERT INTO ClassicItem VALUES ('016001', 'Ana', 'Gro',
  'A client''s {!hint}last menstrual period began on May 10{/!hint}. Using Naegele''s rule, what is her estimated date of birth?',
  'February 3',
  'February 17',
  'March 10',
  'August 17',
  2,
  'Naegele''s rule: subtract 3 months from the first day of the last menstrual period and add 7 days (and one year). May 10 minus 3 months is February 10, plus 7 days is February 17.');

INSERT INTO ClassicItem VALUES ('016002', 'Imp', 'Pre',
  'A woman who is {!hint}planning a pregnancy{/!hint} asks about vitamins. Which supplement should the nurse recommend?',
  'Vitamin A in high doses',
  'Folic acid 400 micrograms daily, starting before conception',
  'Iron only after the baby is born',
  'Vitamin C 2 grams daily',
  2,
  'Folic acid taken before conception and early in pregnancy reduces the risk of neural tube defects. High doses of vitamin A are teratogenic.');

INSERT INTO ClassicItem VALUES ('016003', 'Ass', 'Phy',
  'A client at 34 weeks of gestation has a blood pressure of {!hint}162/110 mm Hg, a severe headache and blurred vision{/!hint}. Which condition does the nurse suspect?',
  'Gestational hypertension without complications',
  'Preeclampsia with severe features',
  'Placenta previa',
  'Normal changes of the third trimester',
  2,
  'A blood pressure of 160/110 mm Hg or more with headache and visual disturbances indicates {!gloss}preeclampsia{/!gloss} with severe features and a risk of eclamptic seizures.');

INSERT INTO ClassicItem VALUES ('016004', 'Ass', 'Pha',
  'A client receiving {!hint}magnesium sulfate{/!hint} for preeclampsia has a respiratory rate of 10 and absent patellar reflexes. What should the nurse do first?',
  'Increase the infusion rate',
  'Stop the infusion and notify the provider',
  'Give the client oral fluids',
  'Document the findings and recheck in one hour',
  2,
  'Respiratory depression and loss of deep tendon reflexes are signs of magnesium toxicity. The infusion is stopped; calcium gluconate is the antidote.');

INSERT INTO ClassicItem VALUES ('016005', 'Pla', 'Pre',
  'When should the nurse plan {!hint}routine screening for gestational diabetes{/!hint} in a client without risk factors?',
  'At the first prenatal visit',
  'At 36 weeks of gestation',
  'Between 24 and 28 weeks of gestation',
  'Only after the birth',
  3,
  'Insulin resistance increases in the second half of pregnancy, so routine screening is done at 24 to 28 weeks; clients at high risk are screened earlier.');

INSERT INTO ClassicItem VALUES ('016006', 'Imp', 'Red',
  'A client at 32 weeks has {!hint}painless, bright red vaginal bleeding{/!hint}. Which action should the nurse avoid?',
  'Performing a vaginal examination',
  'Placing the client on bed rest on her side',
  'Monitoring the fetal heart rate',
  'Starting an I.V. line',
  1,
  'Painless bright red bleeding in the third trimester suggests placenta previa. A vaginal examination could cause severe hemorrhage.');

INSERT INTO ClassicItem VALUES ('016007', 'Ass', 'Phy',
  'A client at 36 weeks who was in a car accident has {!hint}dark red vaginal bleeding and a rigid, painful abdomen{/!hint}. Which condition does the nurse suspect?',
  'Abruptio placentae',
  'Placenta previa',
  'Braxton Hicks contractions',
  'Ectopic pregnancy',
  1,
  'Abruptio placentae causes sudden abdominal pain, a board-like uterus and dark bleeding, which may be concealed. Trauma and hypertension are risk factors.');

INSERT INTO ClassicItem VALUES ('016008', 'Imp', 'Red',
  'A client at 38 weeks becomes {!hint}dizzy and pale while lying flat{/!hint} on the examination table. What should the nurse do?',
  'Raise the client''s legs',
  'Turn the client onto her left side',
  'Give oxygen by face mask at 10 L/min',
  'Have the client sit up and dangle her legs quickly',
  2,
  'In the supine position the heavy uterus compresses the inferior vena cava and reduces venous return. Turning the client to her side relieves the pressure.');

INSERT INTO ClassicItem VALUES ('016009', 'Pla', 'Pha',
  'A client with {!hint}Rh-negative blood{/!hint} whose partner is Rh positive is at 28 weeks. What should the nurse plan?',
  'Rh immune globulin at 28 weeks and again within 72 hours after the birth of an Rh-positive newborn',
  'Rubella vaccine now',
  'Rh immune globulin only if the newborn is Rh negative',
  'No action, because this is her first pregnancy',
  1,
  'Rh immune globulin prevents the mother from forming antibodies against Rh-positive fetal cells, which would endanger later pregnancies.');

INSERT INTO ClassicItem VALUES ('016010', 'Eva', 'Pre',
  'The nurse taught a pregnant client about {!hint}danger signs{/!hint}. Which statement shows that she needs more teaching?',
  '"I will call if I have a gush of fluid from my vagina."',
  '"I will call if the baby moves less than usual."',
  '"I will call if I have bleeding or severe abdominal pain."',
  '"Swelling of my face and a headache that won''t go away are normal."',
  4,
  'Facial swelling and a persistent headache can signal preeclampsia and must be reported.');

INSERT INTO AlternateItem VALUES ('016011', 'Imp', 'Pre',
  '<html><head></head><body><font face="Arial" size="3">
<p>The nurse is teaching a pregnant client how to prevent listeriosis. Which foods should the client avoid? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Unpasteurised soft cheeses<br>
<input type="checkbox" name="2"> Cold deli meats that are not heated until steaming<br>
<input type="checkbox" name="3"> Pasteurised yogurt<br>
<input type="checkbox" name="4"> Refrigerated smoked fish<br>
<input type="checkbox" name="5"> Well-cooked chicken<br>
</form>
</font></body></html>',
  'N1:1,2,4',
  '<i>Listeria</i> can grow at refrigerator temperature and cross the placenta. Unpasteurised soft cheeses, cold deli meats and refrigerated smoked seafood are avoided; pasteurised dairy and thoroughly cooked meat are safe.');

-- 017 Intrapartum Period

INSERT INTO ClassicItem VALUES ('017001', 'Imp', 'Red',
  'The fetal monitor shows {!hint}late decelerations{/!hint} during an oxytocin infusion. What should the nurse do first?',
  'Increase the oxytocin infusion',
  'Stop the oxytocin, turn the client on her side and give oxygen',
  'Prepare for an amnioinfusion',
  'Document the finding and continue monitoring',
  2,
  'Late decelerations reflect uteroplacental insufficiency. The nurse stops the oxytocin, repositions the client, increases I.V. fluids, gives oxygen and notifies the provider.');

INSERT INTO ClassicItem VALUES ('017002', 'Ana', 'Red',
  'The nurse notes {!hint}variable decelerations{/!hint} on the fetal monitor. What is the most likely cause?',
  'Umbilical cord compression',
  'Head compression',
  'Uteroplacental insufficiency',
  'Fetal sleep cycle',
  1,
  'Variable decelerations are abrupt drops in the fetal heart rate caused by cord compression; a change of maternal position often relieves them. Early decelerations come from head compression.');

INSERT INTO ClassicItem VALUES ('017003', 'Imp', 'Phy',
  'After the membranes rupture, the nurse {!hint}sees the umbilical cord at the vaginal opening{/!hint}. What should the nurse do?',
  'Push the cord back into the vagina',
  'Apply traction to the cord',
  'Have the client push with the next contraction',
  'Place the client in the knee-chest position and hold the presenting part off the cord while calling for help',
  4,
  'A prolapsed cord is an emergency. The knee-chest or Trendelenburg position and a gloved hand lifting the presenting part relieve pressure on the cord until a cesarean birth.');

INSERT INTO ClassicItem VALUES ('017004', 'Eva', 'Pha',
  'A client receiving {!hint}oxytocin{/!hint} has contractions every 90 seconds, each lasting 100 seconds. What should the nurse do?',
  'Increase the infusion to strengthen the contractions',
  'Stop the oxytocin infusion',
  'Encourage the client to push',
  'Give a bolus of oxytocin',
  2,
  'More than 5 contractions in 10 minutes, or contractions lasting more than 90 seconds, are tachysystole, which reduces placental blood flow. The infusion is stopped.');

INSERT INTO ClassicItem VALUES ('017005', 'Ass', 'Pha',
  'A client has just received an {!hint}epidural block{/!hint}. Which finding should the nurse monitor for most closely?',
  'Hypertension',
  'Increased uterine activity',
  'Hyperthermia',
  'Hypotension',
  4,
  'Sympathetic blockade causes vasodilation and hypotension. An I.V. fluid bolus is often given before the block, and the client is positioned on her side.');

INSERT INTO ClassicItem VALUES ('017006', 'Ass', 'Gro',
  'A client in labour is {!hint}irritable, nauseated and says she cannot go on{/!hint}. Her cervix is 9 cm dilated. Which phase of labour is she in?',
  'Latent phase',
  'Transition phase',
  'Active phase, early',
  'Second stage',
  2,
  'The transition phase, from 8 to 10 cm, is the most intense, with irritability, nausea, shaking and a feeling of losing control.');

INSERT INTO ClassicItem VALUES ('017007', 'Imp', 'Red',
  'The membranes of a client in labour {!hint}rupture spontaneously{/!hint}. What should the nurse do first?',
  'Check the fetal heart rate',
  'Check the client''s temperature',
  'Change the bed linen',
  'Perform a vaginal examination',
  1,
  'After rupture of the membranes the fetal heart rate is checked first to detect cord compression or prolapse; the colour, amount and odour of the fluid are then noted.');

INSERT INTO ClassicItem VALUES ('017008', 'Ass', 'Gro',
  'The nurse performs {!hint}Leopold''s maneuvers{/!hint}. What information do they provide?',
  'Cervical dilation',
  'Strength of contractions',
  'Fetal presentation and position',
  'Amniotic fluid volume',
  3,
  'Leopold''s maneuvers are palpations of the abdomen that identify the fetal presentation, position and lie and help locate the best place to hear the fetal heart.');

INSERT INTO ClassicItem VALUES ('017009', 'Imp', 'Bas',
  'A client in {!hint}early labour{/!hint} wants to manage pain without medication. Which measure should the nurse suggest?',
  'Lying flat on her back',
  'Slow, paced breathing, changing positions and walking',
  'Holding her breath during contractions',
  'Fasting to reduce nausea',
  2,
  'Paced breathing, movement, position changes, massage and warm water help in early labour. Lying supine reduces placental blood flow.');

INSERT INTO ClassicItem VALUES ('017010', 'Ana', 'Red',
  'The amniotic fluid of a client with a {!hint}vertex presentation{/!hint} is greenish. What does the nurse recognise?',
  'Normal amniotic fluid',
  'Maternal bleeding',
  'Infection of the membranes',
  'Meconium-stained fluid, which may indicate fetal stress',
  4,
  'Meconium-stained fluid in a vertex presentation may indicate fetal hypoxia. The team prepares for newborn resuscitation.');

INSERT INTO AlternateItem VALUES ('017011', 'Imp', 'Pha',
  '<html><head></head><body><font face="Arial" size="3">
<p>An oxytocin infusion of 30 units in 500 mL of lactated Ringer''s solution is to run at 2 milliunits per minute.</p>
<p>At how many mL per hour should the nurse set the infusion pump?</p>
<form><input type="text" name="ANSWER" size="8"> mL/h</form>
</font></body></html>',
  'N2:2',
  '30 units in 500 mL is 60 milliunits per mL. 2 milliunits per minute is 120 milliunits per hour; 120 / 60 = 2 mL/h.');

-- 018 Postpartum Period

INSERT INTO ClassicItem VALUES ('018001', 'Imp', 'Phy',
  'One hour after birth the nurse finds the client''s {!hint}fundus soft and 2 cm above the umbilicus{/!hint}. What should the nurse do first?',
  'Increase the I.V. rate',
  'Give methylergonovine',
  'Notify the provider',
  'Massage the fundus until it is firm',
  4,
  'A boggy uterus is the most common cause of postpartum hemorrhage. Fundal massage with the lower segment supported is the first action; the client is then helped to empty her bladder.');

INSERT INTO ClassicItem VALUES ('018002', 'Ass', 'Gro',
  'On the {!hint}second day after birth{/!hint}, which type of {!gloss}lochia{/!gloss} does the nurse expect?',
  'Lochia alba',
  'Lochia serosa',
  'No lochia',
  'Lochia rubra',
  4,
  'Lochia rubra, dark red, lasts 1 to 3 days; lochia serosa, pinkish brown, until about day 10; and lochia alba, yellowish white, until about 6 weeks.');

INSERT INTO ClassicItem VALUES ('018003', 'Ass', 'Phy',
  'Which finding in a client {!hint}2 hours after a vaginal birth{/!hint} requires immediate action?',
  'A firm fundus at the umbilicus',
  'Pulse of 72 beats per minute',
  'A perineal pad saturated in 15 minutes',
  'Small clots no larger than a coin',
  3,
  'A pad saturated in 15 minutes indicates excessive bleeding. The nurse checks the fundus, massages it if soft and notifies the provider.');

INSERT INTO ClassicItem VALUES ('018004', 'Eva', 'Bas',
  'The nurse observes a mother {!hint}breastfeeding{/!hint}. Which finding shows a correct latch?',
  'The infant''s lips are pursed around the nipple only',
  'The mother feels pinching pain throughout the feeding',
  'Clicking sounds are heard as the infant sucks',
  'The infant''s mouth covers much of the areola and swallowing is heard',
  4,
  'With a good latch the mouth is wide open, the lips are flanged out over the areola and swallowing can be heard. Clicking and nipple pain suggest a poor latch.');

INSERT INTO ClassicItem VALUES ('018005', 'Ana', 'Psy',
  'On the third day after birth a mother {!hint}cries easily but cares for her baby{/!hint} and sleeps when the baby sleeps. What does the nurse recognise?',
  'Postpartum psychosis',
  'Postpartum depression',
  'Bipolar disorder',
  'Postpartum blues',
  4,
  'Postpartum blues are common, start in the first days and resolve within about 2 weeks. Symptoms that last longer or interfere with care suggest postpartum depression.');

INSERT INTO ClassicItem VALUES ('018006', 'Imp', 'Phy',
  'A breastfeeding mother has a {!hint}red, tender, warm area on one breast and a fever{/!hint}. What should the nurse tell her?',
  'Stop breastfeeding until the antibiotic course is finished',
  'Continue breastfeeding or pumping often from both breasts',
  'Apply ice and bind the breasts',
  'Feed only from the other breast',
  2,
  'Mastitis is treated with antibiotics, rest and fluids. Frequent emptying of the breast continues; the milk is safe for the infant.');

INSERT INTO ClassicItem VALUES ('018007', 'Ass', 'Pha',
  'Before giving {!hint}methylergonovine{/!hint} for uterine atony, which finding should the nurse check?',
  'Blood pressure',
  'Blood glucose',
  'Temperature',
  'Urine output',
  1,
  'Methylergonovine causes vasoconstriction and is contraindicated in hypertension and preeclampsia.');

INSERT INTO ClassicItem VALUES ('018008', 'Imp', 'Bas',
  'A client had an {!hint}episiotomy 4 hours ago{/!hint}. Which measure should the nurse use to reduce swelling and pain?',
  'Warm sitz bath',
  'Tight abdominal binder',
  'Heating pad',
  'Ice pack to the perineum',
  4,
  'Cold reduces swelling in the first 24 hours. Warm sitz baths are used afterwards to promote healing and comfort.');

INSERT INTO ClassicItem VALUES ('018009', 'Imp', 'Pre',
  'A postpartum client who is {!hint}not immune to rubella{/!hint} receives the vaccine before discharge. Which instruction should the nurse give?',
  'Do not breastfeed for 1 month',
  'Avoid becoming pregnant for at least 4 weeks',
  'Keep away from the newborn for 48 hours',
  'Repeat the vaccine in 6 months',
  2,
  'Rubella vaccine is a live virus vaccine that could harm a fetus. It is safe during breastfeeding.');

INSERT INTO ClassicItem VALUES ('018010', 'Ana', 'Red',
  'Six hours after birth the fundus is {!hint}firm, above the umbilicus and shifted to the right{/!hint}. What is the most likely cause?',
  'Retained placenta',
  'Uterine rupture',
  'A full bladder',
  'Normal involution',
  3,
  'A distended bladder pushes the uterus up and to the side and can lead to atony and bleeding. The nurse helps the client void.');

INSERT INTO AlternateItem VALUES ('018011', 'Ass', 'Gro',
  '<html><head></head><body><font face="Arial" size="3">
The nurse assesses a client 24 hours after a vaginal birth. Click the expected location of the fundus.
<IMG SRC="fundus.gif">
</font></body></html>',
  'N3:120,102;200,134',
  'About 12 to 24 hours after birth the fundus is firm and at or just below the level of the umbilicus, in the midline. It then descends about 1 cm a day.');

-- 019 The Neonate

INSERT INTO ClassicItem VALUES ('019001', 'Ass', 'Gro',
  'At one minute a newborn has a {!hint}heart rate of 110, a vigorous cry, some flexion of the extremities, a grimace when suctioned, and a pink body with blue hands and feet{/!hint}. What is the Apgar score?',
  '5',
  '6',
  '7',
  '8',
  3,
  'Heart rate above 100 scores 2, a vigorous cry 2, some flexion 1, a grimace 1 and a pink body with blue extremities 1, for a total of 7.');

INSERT INTO ClassicItem VALUES ('019002', 'Imp', 'Pha',
  'The nurse is giving {!hint}vitamin K{/!hint} to a newborn. Which site should the nurse use?',
  'Deltoid muscle',
  'Vastus lateralis muscle',
  'Dorsogluteal muscle',
  'Subcutaneous tissue of the abdomen',
  2,
  'The vastus lateralis is the preferred intramuscular site in newborns because it is well developed and free of major nerves and vessels.');

INSERT INTO ClassicItem VALUES ('019003', 'Imp', 'Pha',
  'The parents ask why their newborn needs {!hint}erythromycin eye ointment{/!hint}. What should the nurse explain?',
  'It treats newborn jaundice',
  'It prevents eye infection from organisms the baby may meet during birth',
  'It improves the baby''s vision',
  'It prevents tear duct blockage',
  2,
  'Eye prophylaxis protects against ophthalmia neonatorum caused by <i>Neisseria gonorrhoeae</i> and <i>Chlamydia</i>, which can be acquired in the birth canal.');

INSERT INTO ClassicItem VALUES ('019004', 'Ana', 'Phy',
  'Which finding should the nurse report {!hint}immediately{/!hint}?',
  'Jaundice first seen on the third day after birth',
  'Jaundice first seen 12 hours after birth',
  'Milia on the nose',
  'Acrocyanosis in the first day',
  2,
  '<!gloss>Jaundice</!gloss> in the first 24 hours is pathological and suggests hemolysis, such as Rh or ABO incompatibility. Physiological jaundice appears after 24 hours.');

INSERT INTO ClassicItem VALUES ('019005', 'Imp', 'Red',
  'A newborn is receiving {!hint}phototherapy{/!hint}. Which action is correct?',
  'Dress the infant in a shirt and diaper',
  'Apply lotion to the skin to prevent drying',
  'Cover the infant''s eyes and expose as much skin as possible',
  'Limit feedings to reduce stools',
  3,
  'The eyes are shielded to protect the retina and as much skin as possible is exposed. Frequent feedings help excrete bilirubin; lotions can cause burns.');

INSERT INTO ClassicItem VALUES ('019006', 'Ass', 'Phy',
  'A large newborn of a mother with diabetes is {!hint}jittery and has a weak cry{/!hint} at 1 hour of age. Which problem should the nurse suspect first?',
  'Hypercalcemia',
  'Hyperthermia',
  'Hypoglycemia',
  'Physiological jaundice',
  3,
  'Infants of diabetic mothers produce extra insulin and often develop {!gloss}hypoglycemia{/!gloss} after birth. The nurse checks the blood glucose and feeds the infant.');

INSERT INTO ClassicItem VALUES ('019007', 'Imp', 'Phy',
  'Which action best {!hint}prevents heat loss{/!hint} in a newborn right after birth?',
  'Bathe the newborn within the first 15 minutes',
  'Place the crib next to an outside window',
  'Weigh the newborn on an uncovered scale',
  'Dry the newborn at once and place the baby skin-to-skin on the mother''s chest',
  4,
  'Drying prevents evaporative heat loss and skin-to-skin contact provides warmth by conduction. The first bath is delayed until the temperature is stable.');

INSERT INTO ClassicItem VALUES ('019008', 'Imp', 'Saf',
  'Which measure is most important for {!hint}newborn security{/!hint} on the maternity unit?',
  'Allow any staff member in scrubs to take the baby',
  'Check the identification bands of mother and baby each time the baby is returned to the mother',
  'Let the baby sleep in the hallway near the nurses'' station',
  'Post the baby''s full name on the door',
  2,
  'Matching identification bands and teaching parents to release the baby only to staff with proper identification prevent abduction and mix-ups.');

INSERT INTO ClassicItem VALUES ('019009', 'Imp', 'Bas',
  'Which instruction about {!hint}umbilical cord care{/!hint} should the nurse give parents?',
  'Apply a thick layer of ointment daily',
  'Cover the cord with the diaper to keep it warm',
  'Pull the cord off when it turns black',
  'Keep the cord clean and dry and fold the diaper below it',
  4,
  'The cord dries and falls off in about 10 to 14 days. Keeping it clean, dry and exposed to air prevents infection; redness, odour or drainage is reported.');

INSERT INTO ClassicItem VALUES ('019010', 'Imp', 'Phy',
  'A newborn whose mother used opioids during pregnancy has a {!hint}high-pitched cry, tremors and poor sleep{/!hint}. Which intervention should the nurse use?',
  'Place the crib in a busy, bright area for observation',
  'Encourage many visitors to hold the infant',
  'Feed the infant only every 6 hours',
  'Swaddle the infant and keep the environment quiet and dim',
  4,
  'Neonatal abstinence syndrome is eased by swaddling, a quiet, dim environment, skin-to-skin contact and small, frequent feedings.');

INSERT INTO AlternateItem VALUES ('019011', 'Ass', 'Gro',
  '<html><head></head><body><font face="Arial" size="3">
<p>The nurse assesses a newborn 2 hours after birth. Which findings are normal? Select all that apply.</p>
<form>
<input type="checkbox" name="1"> Bluish hands and feet<br>
<input type="checkbox" name="2"> Respiratory rate of 48 breaths per minute<br>
<input type="checkbox" name="3"> Tiny white papules on the nose<br>
<input type="checkbox" name="4"> Nasal flaring and grunting<br>
<input type="checkbox" name="5"> Heart rate of 136 beats per minute<br>
<input type="checkbox" name="6"> Yellow skin on the face<br>
</form>
</font></body></html>',
  'N1:1,2,3,5',
  'Acrocyanosis, a respiratory rate of 30 to 60, milia and a heart rate of 110 to 160 are normal. Nasal flaring and grunting are signs of respiratory distress, and jaundice at 2 hours is pathological.');
