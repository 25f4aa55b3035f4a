function picks = cone_rules(X, D, ideal, nadir, maxAngle)
  % The cone picks computed from the selection rules. The angles of all
  % columns to a direction are formed at once; every sum runs down dimension
  % 1, one running total in increasing k, of products rounded one by one, as
  % the plug-in must form them. acos and sqrt of arguments outside their real
  % domain give NaN here, as in the plug-in (Octave itself would go complex).
  [M, N] = size(X);
  picks = -ones(N, 1, "int32");
  if M == 0 || N == 0
    return;
  end
  D = reshape(D(1:M * N), M, N);
  ideal = reshape(ideal(1:M), M, 1);
  nadir = reshape(nadir(1:M), M, 1);
  maxAngle = double(maxAngle);
  Nn = (X - ideal) ./ (nadir - ideal);
  nn = sum(Nn .* Nn, 1);
  for i = 1:N
    b = D(:, i);
    bb = sum(b .* b, 1);
    normB = sqrt(bb);
    c = sum(b .* Nn, 1) ./ (sqrt(nn) .* normB);
    angle = NaN(1, N);
    real_domain = abs(c) <= 1;
    angle(real_domain) = acos(c(real_domain));
    pick = 0;
    for j = find(maxAngle >= angle)
      if pick == 0
        pick = j;
        continue;
      end
      worse = sum(X(:, pick) > X(:, j));
      if worse == M
        pick = j;
      elseif worse > 0
        u = b ./ normB;
        if distance(Nn(:, pick), u) > distance(Nn(:, j), u)
          pick = j;
        end
      end
    end
    if pick > 0
      picks(i) = pick;
    end
  end
end

function d = distance(n, u)
  % Distance of normalised column n to the line of unit direction u.
  s = sum(n .* n, 1);
  p = sum(u .* n, 1);
  d = s - p * p;
  if d < 0
    d = NaN;
  else
    d = sqrt(d);
  end
end
