// The picture out of focus: a square of samples that count for less towards its edge.
uniform sampler2D u_texture;
varying vec4 v_color;
varying vec2 v_texCoord;
uniform float blurRadius; // in texels
uniform vec2 resolution;  // the texture's size
uniform float sampleNum;  // along each side of the square

// Loops must have a constant bound.
const float mostSamples = 9.0;

void main() {
    float samples = clamp(floor(sampleNum), 1.0, mostSamples);
    vec2 reach = blurRadius / max(resolution, vec2(1.0));
    vec4 sum = vec4(0.0);
    float weights = 0.0;
    for (float row = 0.0; row < mostSamples; ++row) {
        if (row >= samples)
            break;
        for (float column = 0.0; column < mostSamples; ++column) {
            if (column >= samples)
                break;
            vec2 place = (vec2(column, row) + 0.5) / samples * 2.0 - 1.0;
            float weight = (1.0 - abs(place.x)) * (1.0 - abs(place.y));
            sum += texture2D(u_texture, v_texCoord + place * reach) * weight;
            weights += weight;
        }
    }
    gl_FragColor = sum / weights * v_color;
}
